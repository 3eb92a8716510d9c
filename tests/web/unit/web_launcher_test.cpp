// The shell service in a page: nothing is started, and the user is told why.
#include <gtest/gtest.h>

#include "platform/shell/launcher.h"

namespace {

using platform::shell::LaunchError;

TEST(WebLauncher, StartsNoProgramAndSaysThatAPageCannot) {
    platform::shell::registerApplication("EXCEL.EXE", {{"localc"}});
    // A registered name, the same name in lower case, a full path and a name never registered all
    // get the same refusal, so registering an application makes no difference here.
    for (const char* name : {"EXCEL.EXE", "excel.exe", "/usr/bin/localc", "notepad"}) {
        const auto result = platform::shell::launch(name, "", "");
        EXPECT_FALSE(result.started()) << name;
        EXPECT_EQ(result.error(), LaunchError::accessDenied) << name;
        EXPECT_EQ(result.processId, 0) << name;
    }
    const std::string message = platform::shell::failureMessage("EXCEL.EXE", LaunchError::accessDenied);
    EXPECT_NE(message.find("„EXCEL.EXE”"), std::string::npos) << message;
    EXPECT_NE(message.find("ze strony internetowej"), std::string::npos) << message;
}

TEST(WebLauncher, ANameThatIsNoNameIsNotFound) {
    EXPECT_EQ(platform::shell::launch("", "", "").error(), LaunchError::fileNotFound);
    // The explicit length keeps the null byte inside the view; built from the literal alone, the
    // view would end after "EX".
    EXPECT_EQ(platform::shell::launch(std::string_view("EX\0CEL", 6), "", "").error(), LaunchError::fileNotFound);
    // The name itself is valid here: a null byte in the second argument is enough to turn
    // accessDenied into fileNotFound.
    EXPECT_EQ(platform::shell::launch("EXCEL.EXE", std::string_view("a\0b", 3), "").error(), LaunchError::fileNotFound);
}

}  // namespace
