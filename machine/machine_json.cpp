/*
 * Turns a MachineDescription into JSON text by hand. Each member is a quoted key, then ": ", then
 * a value already written as JSON. cachesJson returns a whole object, while the other two
 * functions return lists of members for the caller to place. Unknown optionals become null through
 * number and jsonString, and so does an empty module type.
 */
#include "machine_json.h"

#include "json_text.h"

namespace machine {
namespace {

template <typename Number>
std::string number(const std::optional<Number>& value) {
  // An empty optional gives null; a value is written with std::to_string, so 8 gives 8.
  return value ? std::to_string(*value) : "null";
}

std::string member(const char* key, const std::string& value) {
  // The key goes through jsonString so it is quoted like string values; member("host", "null")
  // gives "host": null.
  return jsonString(std::string(key)) + ": " + value;
}

std::string list(const std::vector<std::string>& items) {
  std::string text;
  // Items are joined with ", ", and no items give [].
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return "[" + text + "]";
}

std::string moduleJson(const MemoryModule& module) {
  return "{" + member("locator", jsonString(module.locator)) + ", " +
         member("size_bytes", number(module.sizeBytes)) + ", " +
         member("speed_mts", number(module.speedMts)) + ", " +
         member("type", module.type.empty() ? "null" : jsonString(module.type)) + "}";
}

}  // namespace

std::string cachesJson(const MachineDescription& machine) {
  std::string json = "{" + member("l1d_bytes", std::to_string(machine.caches.level1Data)) + ", " +
                     member("l2_bytes", std::to_string(machine.caches.level2)) + ", " +
                     member("l3_bytes", std::to_string(machine.caches.level3));
  // The data and unified sizes are written even when 0; the instruction size only when it is
  // nonzero.
  if (machine.level1Instruction != 0) {
    json += ", " + member("l1i_bytes", std::to_string(machine.level1Instruction));
  }
  return json + "}";
}

std::vector<std::string> machineJsonMembers(const MachineDescription& machine) {
  std::string modules = "null";
  // Unknown modules give null, while tables that were read but list no installed module give [].
  if (machine.memoryModules) {
    std::vector<std::string> items;
    for (const MemoryModule& module : *machine.memoryModules) items.push_back(moduleJson(module));
    modules = list(items);
  }
  return {member("vendor", jsonString(machine.vendor)),
          member("family", std::to_string(machine.family)),
          member("model", std::to_string(machine.model)),
          member("stepping", std::to_string(machine.stepping)),
          member("microcode", jsonString(machine.microcode)),
          member("logical_cpus", number(machine.logicalCpus)),
          member("physical_cores", number(machine.physicalCores)),
          member("memory_total_bytes", number(machine.memoryTotalBytes)),
          member("memory_modules", modules),
          member("kernel", jsonString(machine.kernel)),
          member("distribution", jsonString(machine.distribution)),
          member("host", jsonString(machine.host))};
}

std::vector<std::string> benchJsonMembers(const MachineDescription& machine) {
  std::vector<std::string> types;
  // Without hybrid types the list is empty, so core_types is [].
  for (const CoreType& type : machine.coreTypes) {
    std::vector<std::string> cpus;
    for (const int cpu : type.cpus) cpus.push_back(std::to_string(cpu));
    // Each type becomes {"type": "core", "cpus": [0, 1]}, keeping the order in which its cpus are
    // stored.
    types.push_back("{" + member("type", jsonString(type.name)) + ", " + member("cpus", list(cpus)) +
                    "}");
  }
  const PageSettings& pages = machine.pages;
  return {member("core_types", list(types)),
          member("pages", "{" + member("transparent_huge_pages",
                                       jsonString(pages.transparentHugePages)) +
                              ", " + member("huge_pages_total", number(pages.hugePagesTotal)) +
                              ", " + member("huge_page_bytes", number(pages.hugePageBytes)) + "}"),
          member("governor", jsonString(machine.governor))};
}

}  // namespace machine
