/*
 * Formats a refusal reason once into a fixed shared buffer, cutting text that does not fit, then
 * prints that same text after the path unless printing is off.
 */
#include "assets/load_report.h"

#include <cstdarg>
#include <cstdio>

char last_load_refusal[kLoadRefusalSize];
bool report_refusals_to_stderr = true;

void ReportLoadRefusal(const char* path, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(last_load_refusal, sizeof last_load_refusal, format, args);
    va_end(args);
    if (report_refusals_to_stderr) {
        std::fprintf(stderr, "%s: %s\n", path ? path : "(no path)", last_load_refusal);
    }
}

void ClearLoadRefusal() { last_load_refusal[0] = '\0'; }
