// The program's version record, kept in the binary where `strings` or a
// packaging tool can find it: file and product version 1.0.0.0, a debug,
// pre-release build, one string table for Polish (0x0415) in code page 1250.
// Nothing refers to it: `used` keeps it from the compiler, `retain` from a
// linker that drops unreferenced sections.
namespace {

[[gnu::used, gnu::retain, gnu::section(".wirsk_version")]] const char kVersionRecord[] =
    "VS_VERSION_INFO\0"
    "FileVersion=1.0.0.0\0"
    "ProductVersion=1.0.0.0\0"
    "FileFlagsMask=0x3F\0"
    "FileFlags=0x3\0"
    "FileOS=0x4\0"
    "FileType=0x1\0"
    "StringFileInfo=041504E2\0"
    "CompanyName=\0FileDescription=\0InternalName=\0LegalCopyright=\0LegalTrademarks=\0"
    "OriginalFilename=\0ProductName=\0Comments=\0"
    "Translation=0x0415,1250\0";

}  // namespace
