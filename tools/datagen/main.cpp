// kestrel-datagen DATA_DIR: writes every file the demo loads into DATA_DIR,
// byte for byte the same on every run.
#include <cstdio>
#include <string>

#include "fonts.h"
#include "music.h"
#include "world_data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrel-datagen DATA_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = datagen::MakeDataDirectories(dir) && datagen::WriteWorldData(dir) &&
                    WriteFonts(dir) && WriteSoundtrack(dir);
    return ok ? 0 : 1;
}
