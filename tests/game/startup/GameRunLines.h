#ifndef TESTS_GAME_STARTUP_GAMERUNLINES_H
#define TESTS_GAME_STARTUP_GAMERUNLINES_H

#include <string>
#include <vector>

//! What a game run's output says about its start-up, line by line.
namespace game_run
{

//! The start-up trace of an output ("startup: STEP" lines), without the prefix, in order.
std::vector<std::string> traceLines(const std::string& output);

//! The missing-data lines of stderr, whole, in order.
std::vector<std::string> missingDataLines(const std::string& err);

//! The warning and error lines of stderr, whole, in order, leaving out those that start (after
//! "warning: " or "error: ") with one of the given texts.
std::vector<std::string> complaintLines(const std::string& err, const std::vector<std::string>& leftOut);

//! Every line of a text (a log file), in order, without their line ends.
std::vector<std::string> allLines(const std::string& text);

//! The touch script that taps the splash at tick 1000, so a run of 1100 frames reaches the world.
const char* splashTouchScript();

} // namespace game_run

#endif
