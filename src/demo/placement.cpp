#include "demo/placement.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/data_file.h"
#include "assets/load_report.h"
#include "assets/text_parser.h"

namespace {

constexpr float kTenths = 0.1f;

// The pattern of one record after its path word; white space matches any run
// of white space, line breaks included, so records are read by shape and not
// by line.
constexpr char kRecordNumbers[] = " \t %f, %f, %f; \t %f, %f, %f; \t %f, %f, %f;\n";

// A path word longer than the buffer is cut; its rest is dropped with it.
void SkipRestOfWord(std::FILE* file) {
    int c = std::fgetc(file);
    while (c != EOF && !std::isspace(c)) c = std::fgetc(file);
    if (c != EOF) std::ungetc(c, file);
}

}  // namespace

int ReadPlacementRecords(const char* path, PlacementRecord* records, int max_records) {
    if (const char* problem = DataFileProblem(path)) {
        ReportLoadRefusal(path, "%s", problem);
        return 0;
    }
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        ReportLoadRefusal(path, "%s", kCannotOpenFile);
        return 0;
    }

    static_assert(kMaxPlacementPath == 256, "the scan width below is the path buffer size - 1");
    // Numbers a record does not reach keep the previous record's values.
    char word[kMaxPlacementPath] = {};
    float v[9] = {};
    int count = 0;
    for (bool first = true; count < max_records; first = false) {
        if (std::fscanf(file, "%255s", word) == EOF) {
            // Not even a comment: a file cut to nothing rather than one placing nothing.
            if (first) {
                std::fclose(file);
                ReportLoadRefusal(path, "empty file");
                return 0;
            }
            break;
        }
        SkipRestOfWord(file);
        [[maybe_unused]] const int numbers = std::fscanf(file, kRecordNumbers, &v[0], &v[1], &v[2],
                                                         &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
        if (std::strchr(word, '#')) continue;
        // The scanner takes "nan", "inf" and numbers beyond the float range
        // (as infinities, or as the largest float when rounding toward zero); a
        // model must not be placed with any of them.
        for (const float value : v) {
            if (!IsInFloatRange(value)) {
                std::fclose(file);
                ReportLoadRefusal(path,
                                  "record %d (%s): number is not finite (nan, inf or out of range)",
                                  count + 1, word);
                return 0;
            }
        }

        PlacementRecord& record = records[count++];
        std::memcpy(record.path, word, sizeof word);
        record.scale = {v[0] * kTenths, v[1] * kTenths, v[2] * kTenths, 1.0f};
        record.position = {v[3] * kTenths, v[4] * kTenths, v[5] * kTenths, 1.0f};
        record.angles = {v[6], v[7], v[8], 1.0f};
    }
    std::fclose(file);
    return count;
}
