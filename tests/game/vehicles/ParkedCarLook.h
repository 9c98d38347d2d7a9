#ifndef KESTRANE_TESTS_GAME_VEHICLES_PARKEDCARLOOK_H
#define KESTRANE_TESTS_GAME_VEHICLES_PARKEDCARLOOK_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "samplepack/SampleTown.h"

//! A parked car of the sample town looked at, headless: the developer script plays at the first
//! world frame, then holds the camera 800 units south of the car's place and 300 above its roof,
//! looking at the roof; the world goes to "cars.csv" and the frame 1200 to the named picture.
namespace parked_car_look
{
inline constexpr int kFrames = 1300;
inline constexpr int kSavedFrame = 1200;
inline constexpr int kColourTolerance = 3;

SProgramRun run(const TempDir& dir, const sample_town::SPoint& car, const std::string& frame);
//! Fails the test for every missing-data line that names one of the files or objects.
void expectNoMissing(const SProgramRun& run, const std::vector<const char*>& names);
//! Fails the test unless the saved picture's centre shows the colour within the tolerance.
void expectCentreColour(const std::string& picture, const std::uint8_t colour[3]);
} // namespace parked_car_look

#endif
