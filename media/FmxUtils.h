#pragma once
// Starting an outside program from the course, in the way of the shell's
// "open" on a program file: by its file name, with parameters, a working
// folder and a show command. The course uses it to start the spreadsheet
// program from the lesson screens ("EXCEL.EXE", "Excel.EXE").
#include <cstdint>
#include <string_view>

// Each text is Windows-1250 and is copied into a buffer of 80 characters,
// terminating zero included; a text of more than 79 characters is refused
// (nothing is started) and gives the shell's "file not found" value. A program
// that cannot be started shows the shell's message, owned by the main window;
// for the spreadsheet program it also says which programs would be started
// in its place and how to install one.
// Returns the shell's result unchanged: greater than 32 when the program was
// started, else its error value. The show command is passed for the caller's
// record: programs here are started as they choose to show themselves.
// The show command the course passes: activate the window and show it at its
// current size and position.
inline constexpr int kShowActivated = 5;

std::intptr_t LaunchFile(std::string_view fileName, std::string_view parameters, std::string_view defaultDir,
                         int showCommand);

// Makes "EXCEL.EXE" (any letter case) name the spreadsheet program installed
// here: LibreOffice Calc, else Gnumeric. Called once at start-up.
void registerSpreadsheetProgram();
