/* The fill scene through Mesa's OSMesa (llvmpipe, one thread with
 * LP_NUM_THREADS=1): RGB565 colour, 32-bit depth tested "nearer wins", the
 * texture modulated by the corners' colours, optionally blended at each
 * triangle's level / 7, the same work as the project's fill bench.
 *
 * fill_peer_osmesa SCENE WIDTH HEIGHT opaque|blend SECONDS
 * prints: pixels=N (fragments of one pass without the depth test, from an
 * occlusion query) and one "frame_ms=T" line per drawn pass, then
 * Mpix_per_s=R for the median pass (3 screens of pixels per pass). */
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#ifndef GL_SAMPLES_PASSED
#define GL_SAMPLES_PASSED 0x8914
#endif
#ifndef GL_QUERY_RESULT
#define GL_QUERY_RESULT 0x8866
#endif

/* kMaxTriangles sizes all the static arrays below, so LoadScene must stop at it. */
enum { kMaxTriangles = 4096, kTextureSize = 256 };
static const double kScreensCovered = 3.0; /* the scene's header */

typedef struct {
    float x, y, z, u, v;
    int r, g, b;
} Corner;
typedef struct {
    int alpha;
    Corner c[3];
} Triangle;

static Triangle triangles[kMaxTriangles];
static int num_triangles;
/* Tightly packed vertex arrays: corner k of triangle i is vertex i * 3 + k, with three floats of
   position, two of texture coordinates and four colour bytes. */
static float positions[kMaxTriangles * 9], texcoords[kMaxTriangles * 6];
static unsigned char colours[kMaxTriangles * 12];
static unsigned short texels[kTextureSize * kTextureSize];

/* Keeps the top 5, 6 and 5 bits of the channels: (255, 128, 0) becomes 31 << 11 | 32 << 5 | 0 =
   0xFC00. */
static unsigned short Rgb565(int r, int g, int b) {
    return (unsigned short)((((r >> 3) & 31) << 11) | (((g >> 2) & 63) << 5) | ((b >> 3) & 31));
}

/* Appends to the global triangle list and returns nonzero if it holds at least one triangle. */
static int LoadScene(const char* path) {
    FILE* f = fopen(path, "r");
    char line[1024];
    if (!f) return 0;
    while (fgets(line, sizeof line, f) && num_triangles < kMaxTriangles) {
        Triangle t;
        Corner* c = t.c;
        if (line[0] == '#') continue;
        /* 25 is the level plus three corners of eight values. Blank or incomplete lines convert
           fewer fields and are skipped. */
        if (sscanf(line, "%d %f %f %f %f %f %d %d %d %f %f %f %f %f %d %d %d %f %f %f %f %f %d %d %d", &t.alpha,
                   &c[0].x, &c[0].y, &c[0].z, &c[0].u, &c[0].v, &c[0].r, &c[0].g, &c[0].b, &c[1].x, &c[1].y,
                   &c[1].z, &c[1].u, &c[1].v, &c[1].r, &c[1].g, &c[1].b, &c[2].x, &c[2].y, &c[2].z, &c[2].u,
                   &c[2].v, &c[2].r, &c[2].g, &c[2].b) == 25) {
            triangles[num_triangles++] = t;
        }
    }
    fclose(f);
    return num_triangles > 0;
}

static double Now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

/* Compares instead of subtracting, because the difference of two pass times is far below one
   second and would become 0 as an int. */
static int CompareDoubles(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

typedef void (*GenQueries)(GLsizei, GLuint*);
typedef void (*BeginQuery)(GLenum, GLuint);
typedef void (*EndQuery)(GLenum);
typedef void (*GetQueryObjectuiv)(GLuint, GLenum, GLuint*);

int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: %s SCENE WIDTH HEIGHT opaque|blend SECONDS\n", argv[0]);
        return 2;
    }
    const int width = atoi(argv[2]), height = atoi(argv[3]);
    const int blend = strcmp(argv[4], "blend") == 0;
    const double seconds = atof(argv[5]);
    /* atoi gives 0 for text that is not a number, so such a size is refused here too. */
    if (!LoadScene(argv[1]) || width <= 0 || height <= 0) {
        fprintf(stderr, "cannot read the fill scene %s\n", argv[1]);
        return 1;
    }

    /* Asks for 32 depth bits, no stencil, no accumulation buffer and no shared context. */
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGB_565, 32, 0, 0, NULL);
    /* OSMesa draws straight into this caller-owned memory, so it must stay allocated as long as
       the context is in use. */
    unsigned short* frame = calloc((size_t)width * (size_t)height, sizeof *frame);
    if (!context || !frame || !OSMesaMakeCurrent(context, frame, GL_UNSIGNED_SHORT_5_6_5, width, height)) {
        fprintf(stderr, "OSMesa: no RGB565 context\n");
        return 1;
    }

    /* Same texture and the same corners as the project's bench: x, y in
     * pixels, texture coordinates in texels (u * 255) of the 256 x 256 image. */
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x)
            texels[y * kTextureSize + x] = Rgb565(x ^ y, ((x >> 4) + (y >> 4)) % 2 ? 230 : 60, y);
    for (int i = 0; i < num_triangles; ++i) {
        for (int k = 0; k < 3; ++k) {
            const Corner* c = &triangles[i].c[k];
            float* p = &positions[(i * 3 + k) * 3];
            float* t = &texcoords[(i * 3 + k) * 2];
            unsigned char* col = &colours[(i * 3 + k) * 4];
            p[0] = c->x * (float)width;
            p[1] = c->y * (float)height;
            p[2] = c->z;
            /* Adding half a texel aims at texel centres: u = 1 gives 255.5 / 256, which nearest
               filtering resolves to texel 255, and u = 0 gives texel 0. */
            t[0] = (c->u * 255.0f + 0.5f) / kTextureSize;
            t[1] = (c->v * 255.0f + 0.5f) / kTextureSize;
            col[0] = (unsigned char)c->r;
            col[1] = (unsigned char)c->g;
            col[2] = (unsigned char)c->b;
            /* Scales levels 0..7 to 0..255 with integer division: level 3 gives 109, about 3/7 of
               full opacity, and level 7 gives 255. */
            col[3] = (unsigned char)(blend ? triangles[i].alpha * 255 / 7 : 255);
        }
    }

    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    /* Bottom and top are swapped so that y grows downwards. The negative near and far values map z
       = 1 to the front and z = 1001 to the back, so a smaller z is nearer and passes GL_LESS. */
    glOrtho(0, width, height, 0, -1.0, -1001.0); /* depth 10..1000 in front of the eye */
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTextureSize, kTextureSize, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, texels);
    /* Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
       texture incomplete, so this setting is required. */
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glDepthFunc(GL_LESS);
    glDisable(GL_DITHER);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    /* The client arrays are read when glDrawArrays runs, not here, so they must stay in place and
       unchanged through every pass. */
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texcoords);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);

    /* Fragments of one pass without the depth test: the pixels rasterized. */
    GenQueries gen_queries = (GenQueries)OSMesaGetProcAddress("glGenQueries");
    BeginQuery begin_query = (BeginQuery)OSMesaGetProcAddress("glBeginQuery");
    EndQuery end_query = (EndQuery)OSMesaGetProcAddress("glEndQuery");
    GetQueryObjectuiv get_query = (GetQueryObjectuiv)OSMesaGetProcAddress("glGetQueryObjectuiv");
    /* If any entry point is missing the count is skipped and no pixels line is printed; the timing
       still runs. */
    if (gen_queries && begin_query && end_query && get_query) {
        GLuint query, pixels = 0;
        gen_queries(1, &query);
        begin_query(GL_SAMPLES_PASSED, query);
        glDrawArrays(GL_TRIANGLES, 0, num_triangles * 3);
        end_query(GL_SAMPLES_PASSED);
        /* Asking for GL_QUERY_RESULT waits until the count is ready. */
        get_query(query, GL_QUERY_RESULT, &pixels);
        printf("pixels=%u\n", pixels);
    }
    /* Must come after the query, which counts fragments with the test off. That pass wrote no
       depth either, since OpenGL leaves the depth buffer alone while the test is disabled. */
    glEnable(GL_DEPTH_TEST);

    enum { kMaxPasses = 100000 };
    /* Static because 100000 doubles take 800000 bytes, a lot for the stack. */
    static double times[kMaxPasses];
    int passes = 0;
    const double end = Now() + seconds;
    /* Runs at least three passes even when SECONDS is 0, then goes on until the time is up or the
       array is full. */
    while (passes < kMaxPasses && (passes < 3 || Now() < end)) {
        /* Without the clear, a repeated pass would meet its own depths, and GL_LESS rejects equal
           values. */
        glClear(GL_DEPTH_BUFFER_BIT);
        const double start = Now();
        glDrawArrays(GL_TRIANGLES, 0, num_triangles * 3);
        /* Drawing commands may return before the work is done; glFinish waits for it, so the time
           covers the rendering and not just its submission. */
        glFinish();
        times[passes++] = Now() - start;
    }
    qsort(times, (size_t)passes, sizeof times[0], CompareDoubles);
    /* For an even count this is the upper of the two middle values: with four passes, times[2]. */
    const double median = times[passes / 2];
    printf("passes=%d min_ms=%.3f median_ms=%.3f max_ms=%.3f\n", passes, times[0] * 1e3, median * 1e3,
           times[passes - 1] * 1e3);
    /* At 640 x 480 a median of 4 ms gives 921600 / 0.004 * 1e-6 = 230.40. */
    printf("Mpix_per_s=%.2f\n", kScreensCovered * width * height / median * 1e-6);
    OSMesaDestroyContext(context);
    free(frame);
    return 0;
}
