// Placement files: the entries in file order and whether their models exist.
#include <cstdio>
#include <string>

#include "assets/data_file.h"
#include "assets/load_report.h"
#include "core/data_path.h"
#include "demo/demo_state.h"
#include "demo/placement.h"
#include "file_kinds.h"

// Reads the records with the demo's own reader, then looks up each kept record's model through the
// data path. A refused file or a missing model fails the check, while surplus records only add a
// note to the summary.
bool CheckPlacementFile(const std::string& path, const CheckOptions& /*options*/,
                        std::string* summary) {
    static PlacementRecord records[MAX_PLACED_OBJECTS + 1];
    // One record more than the demo keeps shows whether the file has too many.
    ClearLoadRefusal();
    const int count = ReadPlacementRecords(path.c_str(), records, MAX_PLACED_OBJECTS + 1);
    // Success is judged by the refusal text, not by the count, which is why the text is cleared
    // before reading.
    if (last_load_refusal[0] != '\0') {
        *summary = last_load_refusal;
        return false;
    }
    const int kept = count > MAX_PLACED_OBJECTS ? MAX_PLACED_OBJECTS : count;
    std::string missing;
    int num_missing = 0;
    for (int i = 0; i < kept; ++i) {
        const char* problem = DataFileProblem(DataPath(records[i].path).c_str());
        // The counter rises for every missing model, but only the first five are named: with 7
        // missing, five names and ", ..." follow the count.
        if (problem && num_missing++ < 5) {
            missing += std::string(num_missing > 1 ? ", " : "") + records[i].path;
            // Compares pointers, not text.
            if (problem != kCannotOpenFile) missing += std::string(" (") + problem + ")";
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "%d placed entries", kept);
    *summary = text;
    if (count > MAX_PLACED_OBJECTS) {
        std::snprintf(text, sizeof text, "; more than %d records, the rest is ignored",
                      MAX_PLACED_OBJECTS);
        *summary += text;
    }
    if (num_missing > 0) {
        std::snprintf(text, sizeof text, "; %d models missing: ", num_missing);
        *summary += text + missing + (num_missing > 5 ? ", ..." : "");
        return false;
    }
    // A file with no records passes, without this claim.
    if (kept > 0) *summary += "; every model file is there";
    return true;
}
