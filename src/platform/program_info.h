// program_info: the program's fixed identity - name, version, maker and web
// addresses - used by the X-Mailer header, the about box and the update check.
#pragma once

namespace postvane {

inline constexpr const char* kProgramName = "PostVane";
inline constexpr const char* kProgramVersion = "1.0.0";
inline constexpr const char* kReleaseDate = "12-12-2026";
inline constexpr const char* kCompanyName = "Tarsel Works";
inline constexpr const char* kWebAddress = "https://postvane.example.org";
// Plain HTTP: the client speaks HTTP/1.0 only; what it fetches is checked by signature.
inline constexpr const char* kUpdateInfoAddress = "http://postvane.example.org/updater.txt";
inline constexpr const char* kCopyright = "Copyright (C) 2026 Tarsel Works";

} // namespace postvane
