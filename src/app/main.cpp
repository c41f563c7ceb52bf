// Process entry: the arguments after the program name, joined by single
// blanks, are the raw command line.
#include <string>

#include "app/app_main.h"

int main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    return AppMain(command_line.c_str());
}
