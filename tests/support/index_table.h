/*
 * Supplies expected values for checking the keyword index: a constant table that pairs a keyword
 * with a lesson number, and no code that runs. A row's position is part of the data, since the
 * table holds no separate key, so a check can walk it beside the program's list and compare entry
 * i with entry i. Text from the two sides has to be brought into one encoding before it is
 * compared, because they store Polish letters differently. Changing a row changes what counts as
 * correct.
 */
#pragma once
// The keyword index as the course defines it: its 182 entries in list order,
// each with the lesson it records when chosen. The texts are UTF-8 here; the
// list holds them in Windows-1250. Written out once from the
// course's index table, so that the code is checked against it and not
// against itself.
#include <array>

namespace course_tables {

// One expected row. It is a plain aggregate without constructors, so the table fills it by
// position: text first, lesson second. Swapping the two members stops the table from compiling,
// and a new member belongs at the end, where rows that do not give it a value get its default or
// zero. The table is constexpr, which limits the member types: a std::string long enough to
// allocate memory could not be kept in it.
struct IndexEntry {
    // Points at a string literal, which lives as long as the program, so nothing owns or frees it
    // and copying a row copies only the pointer. Compare the contents, not the addresses: == on
    // two of these pointers says nothing reliable about the letters. Lengths count bytes, and a
    // Polish letter such as ł takes two: Słownik has 7 letters but 8 bytes here, and 7 bytes in
    // Windows-1250.
    const char* text;  // UTF-8
    // Not a key: many rows share a number, as Drukowanie (37) and Stopka strony (119) share 60, so
    // a lesson cannot be turned back into one entry. The numbers run from 2 to 60 with gaps, for
    // instance no 6 or 7, and they do not rise with the position: rows 0 to 3 hold 18, 18, 47 and
    // 13.
    int lesson;
};

// The size is written out, so a 183rd row fails to compile, but a lost row does not: the entries
// after it move up by one and the last becomes a null text with lesson 0, which must not be read
// as a string. The number behind each row is its zero-based position and is kept in step by hand.
// Ś follows S as in the Polish alphabet, at Szerokość kolumny (127), Średnia arytmetyczna (128),
// Tekstowe dane (129), although its bytes sort after Z in both encodings, so a binary search by
// plain byte comparison could miss entries.
inline constexpr std::array<IndexEntry, 182> kIndexEntries{{
    {"Adres komórki aktywnej", 18},  // 0
    {"Adresy komórek", 18},  // 1
    {"Aktualizacja danych", 47},  // 2
    {"Aktywna komórka", 13},  // 3
    {"Arkusz - ustawienie na stronie", 60},  // 4
    {"Arkusze - otwieranie", 11},  // 5
    {"Arkusze - poruszanie", 13},  // 6
    {"Arkusze - przełączanie", 8},  // 7
    {"Arkusze - zapisywanie", 9},  // 8
    {"Arkusze - zapisywanie pod inną nazwą", 11},  // 9
    {"Arkusze - zmiana nazwy", 8},  // 10
    {"Arytmetyczna średnia", 37},  // 11
    {"Autoformatowanie", 53},  // 12
    {"Automatyczne wypełnianie komórek tą samą wartością", 33},  // 13
    {"Cofanie czynności", 27},  // 14
    {"Czcionka", 50},  // 15
    {"Czcionka - kolor", 50},  // 16
    {"Czcionka - pochylanie", 50},  // 17
    {"Czcionka - podkreślanie", 50},  // 18
    {"Czcionka - pogrubianie", 50},  // 19
    {"Czcionka - rodzaj", 50},  // 20
    {"Czcionka - wielkość", 50},  // 21
    {"Czynności - cofanie", 27},  // 22
    {"Czyszczenie zakresu", 43},  // 23
    {"Dane - aktualizacja", 47},  // 24
    {"Dane - uzupełnianie", 25},  // 25
    {"Dane - wprowadzanie do komórek", 20},  // 26
    {"Dane - wyszukiwanie", 58},  // 27
    {"Dane - wyśrodkowanie", 52},  // 28
    {"Dane - zamiana w komórkach", 21},  // 29
    {"Dane - zamienianie", 59},  // 30
    {"Dane daty i czasu", 31},  // 31
    {"Dane numeryczne", 30},  // 32
    {"Dane podział", 28},  // 33
    {"Dane tekstowe", 29},  // 34
    {"Data i czas - dane", 31},  // 35
    {"Drukarka - właściwości", 60},  // 36
    {"Drukowanie", 60},  // 37
    {"Drukowanie - obszar", 60},  // 38
    {"Dziesiętny format", 50},  // 39
    {"Dziesiętny przecinek - przesuwanie", 50},  // 40
    {"Ekran po uruchomieniu", 3},  // 41
    {"EXCEL - uruchamianie", 2},  // 42
    {"Format danych numerycznych - zmiana", 50},  // 43
    {"Format dziesiętny", 50},  // 44
    {"Format kartki", 60},  // 45
    {"Format walutowy", 50},  // 46
    {"Formatowanie", 50},  // 47
    {"Formuły", 32},  // 48
    {"Funkcje", 38},  // 49
    {"Funkcje kreator", 38},  // 50
    {"Funkcje matematyczne - podstawowe", 37},  // 51
    {"Ikona 'Wklej'", 44},  // 52
    {"Informacje zmiana", 42},  // 53
    {"Jakość wydruku", 60},  // 54
    {"Kartka - format", 60},  // 55
    {"Kolor czcionki", 50},  // 56
    {"Kolor tła komórki lub zakresu", 52},  // 57
    {"Kolumna - nagłówek", 51},  // 58
    {"Kolumna - szerkość", 51},  // 59
    {"Kolumna - zmiana szerokości", 51},  // 60
    {"Komórka - krawędzie", 52},  // 61
    {"Komórka aktywna", 13},  // 62
    {"Komórka aktywna - adres", 18},  // 63
    {"Komórka aktywna - zmiana położenia", 14},  // 64
    {"Komórki", 18},  // 65
    {"Komórki - adresy", 18},  // 66
    {"Komórki - automatyczne wypełnianie różną wartością", 34},  // 67
    {"Komórki - automatyczne wypełnianie tą samą wartością", 33},  // 68
    {"Komórki - wprowadzanie danych", 20},  // 69
    {"Komórki - zamiana danych", 21},  // 70
    {"Koniec pracy", 15},  // 71
    {"Kopiowanie zakresów", 45},  // 72
    {"Kopiuj - opcja", 45},  // 73
    {"Krawędzie komórki", 52},  // 74
    {"Krawędzie zakresu", 52},  // 75
    {"Kreator funkcji", 38},  // 76
    {"Kreator porad", 5},  // 77
    {"Liczba kopii", 60},  // 78
    {"Licznik", 37},  // 79
    {"Licznik num.", 37},  // 80
    {"Lista - wybór z", 26},  // 81
    {"Maksimum", 37},  // 82
    {"Matematyczne funkcje - podstawowe", 37},  // 83
    {"Minimum", 37},  // 84
    {"Nadawanie nazwy zakresom", 24},  // 85
    {"Nagłówek kolumny", 51},  // 86
    {"Nagłówek strony", 60},  // 87
    {"Nagłówek wiersza", 51},  // 88
    {"Numeracja stron", 60},  // 89
    {"Numeryczne dane", 30},  // 90
    {"Numeryczny licznik", 37},  // 91
    {"Obszar drukowania", 60},  // 92
    {"Opcja 'Kopiuj'", 45},  // 93
    {"Opcja 'Wytnij'", 45},  // 94
    {"Orientacja strony", 60},  // 95
    {"Otwieranie arkuszy", 11},  // 96
    {"Pasek stanu", 37},  // 97
    {"Paski narzędzi", 27},  // 98
    {"Pisownia", 57},  // 99
    {"Pochylanie czcionki", 50},  // 100
    {"Podgląd wydruku", 60},  // 101
    {"Podkreślanie czcionki", 50},  // 102
    {"Podstawowe funkcje matematyczne", 37},  // 103
    {"Podział danych", 28},  // 104
    {"Pogrubianie czcionki", 50},  // 105
    {"Pomoc", 4},  // 106
    {"Porady - tematy", 5},  // 107
    {"Poruszanie się po arkuszach", 13},  // 108
    {"Przecinek dziesiętny - przesuwanie", 50},  // 109
    {"Przełączanie arkuszy", 8},  // 110
    {"Przenoszenie zakresów", 44},  // 111
    {"Przesuwanie przecinka dziesiętnego", 50},  // 112
    {"Przesuwanie zawartości komórki", 52},  // 113
    {"Rodzaj czcionki", 50},  // 114
    {"Schowek", 46},  // 115
    {"Skalowanie wydruku", 60},  // 116
    {"Słownik", 57},  // 117
    {"Sprawdzanie pisowni", 57},  // 118
    {"Stopka strony", 60},  // 119
    {"Strona - nagłówek", 60},  // 120
    {"Strona - orientacja", 60},  // 121
    {"Strona - stopka", 60},  // 122
    {"Strona - ustawienie", 60},  // 123
    {"Strony - numeracja", 60},  // 124
    {"Suma", 37},  // 125
    {"Sumowanie", 39},  // 126
    {"Szerokość kolumny", 51},  // 127
    {"Średnia arytmetyczna", 37},  // 128
    {"Tekstowe dane", 29},  // 129
    {"Tematy Pomocy", 4},  // 130
    {"Tworzenie nowego zeszytu", 12},  // 131
    {"Uruchamianie EXCEL'A", 2},  // 132
    {"Ustawianie arkusza na stronie", 60},  // 133
    {"Ustawienia strony", 60},  // 134
    {"Usuwanie zakresu", 43},  // 135
    {"Uzupełnianie danych", 25},  // 136
    {"Uzupełnianie wprowadzanych danych", 26},  // 137
    {"Walutowy format", 50},  // 138
    {"Wielkość czcionki", 50},  // 139
    {"Wiersz - nagłówek", 51},  // 140
    {"Wiersz - wysokość", 51},  // 141
    {"Wklej - zakres", 45},  // 142
    {"Właściwości drukarki", 60},  // 143
    {"Wprowadzanie danych do komórek", 20},  // 144
    {"Wybór z listy", 26},  // 145
    {"Wydruk - jakość", 60},  // 146
    {"Wydruk - podgląd", 60},  // 147
    {"Wydruk - skalowanie", 60},  // 148
    {"Wyrównywanie danych do lewej krawędzi", 52},  // 149
    {"Wyrównywanie danych do prawej krawędzi", 52},  // 150
    {"Wysokośc wiersza - zmiana", 51},  // 151
    {"Wysokość wiersza", 51},  // 152
    {"Wyszukiwanie danych", 58},  // 153
    {"Wyśrodkowanie danych", 52},  // 154
    {"Wytnij - zakres", 44},  // 155
    {"Zakres - czyszczenie", 43},  // 156
    {"Zakres - krawędzie", 50},  // 157
    {"Zakres - usuwanie", 43},  // 158
    {"Zakresy", 22},  // 159
    {"Zakresy - kopiowanie", 45},  // 160
    {"Zakresy - nadawanie nazwy", 24},  // 161
    {"Zakresy - przenoszenie", 44},  // 162
    {"Zakresy - zaznaczanie", 23},  // 163
    {"Zamiana danych w komórkach", 21},  // 164
    {"Zamienianie danych", 59},  // 165
    {"Zamień", 59},  // 166
    {"Zamykanie zeszytów", 12},  // 167
    {"Zapisyanie arkuszy", 9},  // 168
    {"Zapisywanie arkuszy pod inną nazwą", 10},  // 169
    {"Zawartość komórki - przesuwanie", 52},  // 170
    {"Zaznaczanie zakresów", 23},  // 171
    {"Zeszyty - tworzenie nowego", 12},  // 172
    {"Zeszyty - zamykanie", 12},  // 173
    {"Zmiana formatu danych numerycznych", 50},  // 174
    {"Zmiana informacji", 42},  // 175
    {"Zmiana koloru tła komórki lub zakresu", 52},  // 176
    {"Zmiana nazwy arkusza", 8},  // 177
    {"Zmiana położenia komórki aktywnej", 14},  // 178
    {"Zmiana szerokości kolumny", 51},  // 179
    {"Zmiana wysokości wiersza", 51},  // 180
    {"Znajdź", 58},  // 181
}};

}  // namespace course_tables
