#include "world_fixture.h"

#include <filesystem>

namespace {

// Removes the generated world once all tests have run.
class WorldCleanup : public testing::Environment {
public:
    void TearDown() override {
        if (WorldDirCreated()) {
            std::error_code ec;
            std::filesystem::remove_all(WorldDir(), ec);
        }
    }
};

testing::Environment* const kCleanup = testing::AddGlobalTestEnvironment(new WorldCleanup);

}  // namespace
