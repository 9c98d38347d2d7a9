#ifndef GAME_PERSISTENCE_PREFERENCES_H
#define GAME_PERSISTENCE_PREFERENCES_H

//! Stands in for the preferences file until progress is built: it reads none of its settings.
class Preferences
{
public:
	//! The file's name in the documents folder.
	static constexpr const char* kFileName = "Kestrane2.preferences";

	//! Whether the preferences file could be read; the stand-in only looks whether it opens.
	static bool load();
};

#endif
