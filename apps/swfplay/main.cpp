// swfplay FILE.swf [--frames N] [--width W --height H] [--save-frame N FILE.png]: plays a movie
// headless (no window) and prints what its scripts trace on standard output, one text a line and
// nothing else there. With --save-frame the frames are drawn through the engine on OpenGL ES 1.1
// in a pbuffer of the viewport's size (the movie's without --width), each on the movie's
// background colour (white when it sets none), and the frame after N advances is written as PNG;
// the materials come from "gamemenu_effects.bdae" beside the movie. Files the movie names are
// looked up in its folder, wherever swfplay runs from.
// The player's other log lines and the FSCommands go to standard error. Exit 0 after the run,
// 1 when the movie cannot be played (one line naming the file and the reason), 2 for bad
// arguments (the usage line).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "FrameSaver.h"
#include "LocalMovieFiles.h"
#include "PlayArguments.h"
#include "vecta/builtin_methods.h"
#include "vecta/character.h"
#include "vecta/global_trace.h"
#include "vecta/null_render_handler.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/rgba.h"
#include "vecta/root.h"
#include "vecta/smart_ptr.h"
#include "vecta/tag_loaders.h"

namespace
{

// While the movie is read its log lines wait here: a movie that cannot be played leaves only the
// one line that says why.
bool s_holdLog = true;
std::vector<std::string>& heldLog()
{
	static std::vector<std::string> s_lines;
	return s_lines;
}

void writeLogLine(const std::string& line)
{
	std::fputs(line.c_str(), stderr);
	if (line.empty() || line.back() != '\n')
		std::fputc('\n', stderr);
}

void logToStderr(bool, const char* message)
{
	if (!message)
		return;
	if (s_holdLog)
		heldLog().emplace_back(message);
	else
		writeLogLine(message);
}

void releaseHeldLog()
{
	s_holdLog = false;
	for (const std::string& line : heldLog())
		writeLogLine(line);
	heldLog().clear();
}

// The first held line without its line ends, to say why a read failed.
std::string firstHeldReason()
{
	if (heldLog().empty())
		return std::string();
	std::string line = heldLog().front();
	for (char& c : line)
		if (c == '\n' || c == '\r')
			c = ' ';
	while (!line.empty() && line.back() == ' ')
		line.pop_back();
	return line;
}

int refuseMovie(const std::string& file, const char* reason)
{
	const std::string detail = firstHeldReason();
	if (detail.empty())
		std::fprintf(stderr, "swfplay: %s: %s\n", file.c_str(), reason);
	else
		std::fprintf(stderr, "swfplay: %s: %s (%s)\n", file.c_str(), reason, detail.c_str());
	heldLog().clear();
	return 1;
}

void printTrace(const char* text, int length)
{
	if (length > 0)
		std::fwrite(text, 1, static_cast<std::size_t>(length), stdout);
	std::fputc('\n', stdout);
}

// FSCommand texts are data: printed through "%s", never used as a format or a path.
void printFsCommand(vecta::character*, const char* command, const char* args)
{
	std::fprintf(stderr, "fscommand %s %s\n", command ? command : "", args ? args : "");
}

// The movie's folder with a trailing separator ("" beside the current folder). The player's work
// folder stays empty, so every name it gives is the movie's own, relative to this folder: the
// opener below looks it up there, and the engine's file system (images) is rooted there.
std::string folderOf(const std::string& file)
{
	const std::string folder = std::filesystem::path(file).parent_path().string();
	return folder.empty() ? std::string() : folder + "/";
}

std::string& movieFolder()
{
	static std::string s_folder;
	return s_folder;
}

// The player's opener: a relative name is looked up in the movie's folder.
vecta::qs_file* openBesideMovie(const char* path)
{
	if (!path || !*path || path[0] == '/')
		return openLocalMovieFile(path);
	return openLocalMovieFile((movieFolder() + path).c_str());
}

// The root's background starts white, as a host shows a movie that sets none (the player's own
// default is black); then the movie's frame-0 tags run, and a SetBackgroundColor among them wins.
vecta::root* startOnWhite(vecta::movie_def_impl& definition)
{
	vecta::root* root = definition.create_root();
	if (!root || !root->get_root_movie())
		return root;
	root->set_background_color(vecta::rgba(255, 255, 255, 255));
	root->get_root_movie()->execute_frame_tags(0, false);
	return root;
}

int play(const SPlayArguments& args)
{
	std::error_code error;
	if (!std::filesystem::is_regular_file(args.file, error))
		return refuseMovie(args.file, "no such file");

	vecta::ensure_loaders_registered();
	vecta::standard_method_map_init();
	movieFolder() = folderOf(args.file);
	const std::string name = std::filesystem::path(args.file).filename().string();
	vecta::register_file_opener_callback(openBesideMovie);
	vecta::null_render_handler render;
	// Saving a frame draws through the engine: its handler must make the movie's bitmaps, so it is
	// installed before the movie is read (the movie's size comes from a first reading).
	std::unique_ptr<FrameSaver> saver;
	int saveWidth = args.width, saveHeight = args.height;
	if (args.saveFrame > 0)
	{
		if (saveWidth <= 0)
		{
			vecta::smart_ptr<vecta::player_context> sizing(new (swf::MEMHINT_NONE) vecta::player_context());
			vecta::smart_ptr<vecta::player> reader(new (swf::MEMHINT_NONE) vecta::player(sizing.get_ptr()));
			vecta::smart_ptr<vecta::movie_def_impl> sized(reader->create_movie(name.c_str()));
			saveWidth = sized ? sized->get_width_pixels() : 0;
			saveHeight = sized ? sized->get_height_pixels() : 0;
		}
		if (saveWidth <= 0 || saveHeight <= 0 || saveWidth > 8192 || saveHeight > 8192)
			return refuseMovie(args.file, "no frame size to draw");
		heldLog().clear();
		saver = std::make_unique<FrameSaver>();
		if (!saver->open(saveWidth, saveHeight, movieFolder().empty() ? std::string(".") : movieFolder()))
			return 1;
	}
	vecta::smart_ptr<vecta::player_context> context(new (swf::MEMHINT_NONE) vecta::player_context());
	if (saver)
		context->m_texture_manager = saver->textureManager();
	vecta::smart_ptr<vecta::player> player(new (swf::MEMHINT_NONE) vecta::player(context.get_ptr()));
	vecta::smart_ptr<vecta::movie_def_impl> definition(player->create_movie(name.c_str()));
	// A refused signature leaves a definition without a version or frames.
	if (!definition || (definition->get_version() == 0 && definition->get_frame_count() == 0))
		return refuseMovie(args.file, "not a SWF movie");
	if (definition->is_damaged())
		return refuseMovie(args.file, "damaged movie");
	releaseHeldLog();

	vecta::smart_ptr<vecta::root> root(startOnWhite(*definition));
	if (!root)
	{
		std::fprintf(stderr, "swfplay: %s: the movie could not be started\n", args.file.c_str());
		return 1;
	}
	if (args.width > 0)
		root->set_display_viewport(0, 0, args.width, args.height);
	int frames = args.frames > 0 ? args.frames : definition->get_frame_count();
	if (saver)
	{
		root->set_display_viewport(0, 0, saveWidth, saveHeight);
		if (frames < args.saveFrame)
			frames = args.saveFrame;
	}
	for (int i = 1; i <= frames; ++i)
	{
		root->advance(root->get_frame_period(), false);
		if (saver)
			saver->draw(*root);
		else
			root->display();
		if (saver && i == args.saveFrame && !saver->save(args.saveFile))
			return 1;
	}
	std::fflush(stdout);
	return 0;
}

} // namespace

int main(int argc, char** argv)
{
	SPlayArguments args;
	if (!parsePlayArguments(argc, argv, &args))
	{
		std::fprintf(stderr, "%s\n", playUsage());
		return 2;
	}
	vecta::register_log_callback(logToStderr);
	vecta::register_trace_sink(printTrace);
	vecta::register_fscommand_callback(printFsCommand);
	const int code = play(args);
	releaseHeldLog();
	vecta::register_trace_sink(nullptr);
	vecta::register_fscommand_callback(nullptr);
	vecta::register_file_opener_callback(nullptr);
	return code;
}
