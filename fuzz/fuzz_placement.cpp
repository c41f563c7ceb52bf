// Placement files: any input gives at most the table's number of records,
// each with a bounded path word and finite numbers, and the same count and
// refusal in the default float mode and in the demo's.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "assets/load_report.h"
#include "demo/placement.h"
#include "float_modes.h"
#include "in_memory_file.h"

namespace {

constexpr int kMaxRecords = 117;  // the start-up's table of placed models
PlacementRecord records[kMaxRecords];

bool Finite(const Vector4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

void CheckRecord(const PlacementRecord& record) {
    const void* end = std::memchr(record.path, '\0', sizeof record.path);
    fuzz::Check(end != nullptr, "path word not terminated");
    // A word of NUL bytes reads as an empty path: it names no file and loads nothing.
    fuzz::Check(std::strchr(record.path, '#') == nullptr, "comment record taken");
    for (const char* c = record.path; *c; ++c) {
        fuzz::Check(*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r' && *c != '\v' && *c != '\f',
                    "white space in path word");
    }
    fuzz::Check(Finite(record.scale) && Finite(record.position) && Finite(record.angles),
                "placement number not finite");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    report_refusals_to_stderr = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetInput(data, size);
    const char* path = fuzz::kInputPath;

    ClearLoadRefusal();
    const int count = ReadPlacementRecords(path, records, kMaxRecords);
    const std::string refusal = last_load_refusal;
    ClearLoadRefusal();
    const int demo_count =
        fuzz::InDemoFloatMode([&] { return ReadPlacementRecords(path, records, kMaxRecords); });
    fuzz::Check(demo_count == count && refusal == last_load_refusal,
                "verdict depends on the float mode");
    fuzz::Check(count >= 0 && count <= kMaxRecords, "record count out of range");
    for (int k = 0; k < count; ++k) CheckRecord(records[k]);
    return 0;
}
