// The two camera tracks. Scene A flies low over the island at dawn, climbs
// out of the top of the box looking straight down, circles the island in the
// void, comes back down through the top looking straight down and levels out
// into a loop round the island. Scene B's track starts with that loop's keys,
// where scene A hands over (the follower goes on from key 32), and leaves it
// for a course that flies no stretch twice and lasts to the demo's end.
#pragma once

#include <string>
#include <vector>

#include "mesh.h"

namespace datagen {

struct TrackKeyText {
    double bias, continuity, tension;
    Vec3 position;
    Vec3 angles;  // degrees: x pitch (positive looks down), y heading (0 looks along +z)
    double fov;   // field-of-view value: the view spans 180 - fov degrees
    double speed;
};

// Camera angles (pitch, heading, 0) that look from eye at target.
Vec3 LookAngles(Vec3 eye, Vec3 target);

// Keys as written to the files.
std::vector<TrackKeyText> SceneATrack();
std::vector<TrackKeyText> SceneBTrack();

// One line of a track file.
std::string FormatTrackKey(const TrackKeyText& key);

// The follower run over keys as the demo reads them (single precision), from
// key `start_key` at parameter 0. Returns the camera position, angles and
// field-of-view value of each frame until the follower reports a key index
// above `last_key`, that frame included, or `max_frames` frames.
struct FollowResult {
    std::vector<Vec3> positions;
    std::vector<Vec3> angles;
    std::vector<double> fovs;
    int frames = 0;       // frames played
    bool passed = false;  // the key index exceeded last_key
};
FollowResult FollowTrack(const std::vector<TrackKeyText>& keys, int start_key, int last_key,
                         int max_frames);

// Frames that scene A lasts with the written track: up to and including the
// frame on which the follower passes key 31.
int SceneAFrameCount();

// Camera positions of every frame of both scenes: scene A, then scene B for
// one loop and a bit from where scene A left the follower.
std::vector<Vec3> SceneAPath();
std::vector<Vec3> SceneBPath();

bool WriteTracks(const std::string& data_dir);

}  // namespace datagen
