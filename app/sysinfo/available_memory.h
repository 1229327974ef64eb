#pragma once

#include <QLocale>
#include <string>
#include <string_view>

namespace sysinfo {

// The memory available for starting programs, in whole megabytes grouped by `locale` ("23,696"),
// as the summary tool's "Available Physical Memory:" gives it without its unit; empty when the
// text of /proc/meminfo does not tell.
std::string AvailableMemoryText(std::string_view meminfo, const QLocale& locale = QLocale());

// The same from the machine's /proc/meminfo, read now.
std::string AvailableMemoryNow(const QLocale& locale = QLocale());

}  // namespace sysinfo
