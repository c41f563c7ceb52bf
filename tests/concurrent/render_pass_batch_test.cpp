// Insertions batched on a pool's threads against the same insertions one
// after another; also run under ThreadSanitizer (scripts/tsan.sh).
#include <cfenv>
#include <cstring>
#include <memory>
#include <vector>

#include "../pipeline/render_pass_fixture.h"
#include "core/thread_pool.h"
#include "pipeline/render_pass.h"

namespace {

class RenderPassBatchTest : public RoundingModeTest {};

INSTANTIATE_TEST_SUITE_P(RoundingModes, RenderPassBatchTest,
                         ::testing::Values(FE_TONEAREST, FE_TOWARDZERO));

// Insertions handed to a batch and made on three threads give the list of the
// same insertions one after another: the faces in order, the skipped count,
// the split triangles, the objects' world vertices and polygon states. One
// model goes in three times in a row from different places (as the ground's
// tiles do) and once more after others; one has too many vertices for the
// batch and goes in at once; one goes in as its polygons are and then again
// reset, so that the reset must wait for the first; the list is left short of
// room once, so the batch hands the last insertions over one at a time.
TEST_P(RenderPassBatchTest, BatchedInsertionsGiveTheListOfOneAfterAnother) {
    static RenderList reference, batched;
    static RenderPass serial_pass, batch_pass;
    static RenderPassScratch serial_scratch, batch_scratch;
    ThreadPool pool;
    StartThreadPool(&pool, 3);
    std::vector<PassWorkerScratch> workers(static_cast<size_t>(pool.threads));
    std::vector<PolyFace> faces(MAX_RENDERLIST_POLYS), splits(MAX_RENDERLIST_POLYS);
    const auto owned_batch = std::make_unique<RenderPassBatch>();
    RenderPassBatch& batch = *owned_batch;
    batch.pool = &pool;
    batch.workers = workers.data();
    batch.faces = faces.data();
    batch.splits = splits.data();
    Light lights[MAX_LIGHTS];
    SetUpLights(lights);
    TransformLights(lights, MAX_LIGHTS, nullptr, LIGHT_XFORM_COPY);
    const Camera camera = TestCamera();
    const Vector4 places[3] = {Point(15, -20, 30), Point(55, -20, 5), Point(-25, -20, 60)};
    PolyFace filler{};
    for (const int num_lights : {2, MAX_LIGHTS}) {
        for (const int room : {MAX_RENDERLIST_POLYS, 1000}) {
            Soup ground[2] = {Soup(9, 120, true), Soup(9, 120, true)};
            Soup other[2] = {Soup(3), Soup(3)};
            Soup large[2] = {Soup(5, 20000), Soup(5, 20000)};
            Soup marked[2] = {Soup(7), Soup(7)};
            RenderList* lists[2] = {&reference, &batched};
            RenderPass* passes[2] = {&serial_pass, &batch_pass};
            RenderPassScratch* scratches[2] = {&serial_scratch, &batch_scratch};
            RenderPassOptions options;
            options.lights = lights;
            options.num_lights = num_lights;
            options.clip_flags = kClipAll;
            for (int run = 0; run < 2; ++run) {
                RenderList* list = lists[run];
                ResetRenderList(list);
                while (list->num_polys < MAX_RENDERLIST_POLYS - room)
                    InsertPolyFaceIntoRenderList(list, &filler);
                for (size_t i = 0; i < ground[run].polys.size(); i += 5) {
                    ground[run].polys[i].state |= POLY_STATE_BACKFACE | POLY_STATE_LIT;
                }
                BeginRenderPass(passes[run], &camera, options, scratches[run]);
                const auto insert = [&](Object3D* object, uint32_t prepare) {
                    if (run == 0) {
                        InsertObjectIntoRenderPass(passes[run], list, object, prepare);
                    } else {
                        BatchObjectIntoRenderPass(passes[run], &batch, list, object, prepare);
                    }
                };
                constexpr uint32_t kPrepare = PASS_MODEL_TO_WORLD | PASS_RESET_POLYS;
                for (int n = 0; n < 3; ++n) {
                    ground[run].object.position = places[n];
                    insert(&ground[run].object, kPrepare | (n > 0 ? PASS_SAME_NORMALS : 0u));
                }
                insert(&other[run].object, kPrepare);
                insert(&large[run].object, kPrepare);
                insert(&marked[run].object, PASS_MODEL_TO_WORLD);
                marked[run].object.position = places[1];
                insert(&marked[run].object, kPrepare);
                ground[run].object.position = places[1];
                insert(&ground[run].object, kPrepare);
                other[run].object.position = places[2];
                insert(&other[run].object, PASS_MODEL_TO_WORLD);
                if (run == 1) FlushRenderPassBatch(passes[run], &batch, list);
                FinishRenderPass(passes[run], list);
            }
            EXPECT_EQ(batched.num_polys, reference.num_polys);
            EXPECT_EQ(batched.num_skipped, reference.num_skipped);
            ASSERT_EQ(batched.num_polys, reference.num_polys);
            for (int32_t i = 0; i < reference.num_polys; ++i) {
                ASSERT_EQ(
                    std::memcmp(batched.poly_ptrs[i], reference.poly_ptrs[i], sizeof(PolyFace)), 0)
                    << "face " << i << " of " << reference.num_polys << ", room " << room;
            }
            for (Soup* soups : {ground, other, large, marked}) {
                EXPECT_EQ(std::memcmp(soups[0].world.data(), soups[1].world.data(),
                                      soups[0].world.size() * sizeof(Vertex)),
                          0);
                for (size_t i = 0; i < soups[0].polys.size(); ++i) {
                    EXPECT_EQ(soups[0].polys[i].state, soups[1].polys[i].state);
                }
            }
        }
    }
}

}  // namespace
