// The report's cache and TLB lines of Intel processors, decoded from the leaf 2 descriptors, or
// from leaf 4 (caches) and leaf 0x18 (TLBs) where the descriptors point there.
#pragma once

#include "cpu/cpuid_source.h"
#include "cpu/leaf2_descriptors.h"
#include "cpu/processor_signature.h"
#include "cpu/report_text.h"

namespace engine {

void appendIntelCacheLines(const Leaf2Descriptors& descriptors, const ProcessorSignature& signature,
                           const InstanceCounts& counts, const CpuidReader& cpuid,
                           ReportText& report);

}  // namespace engine
