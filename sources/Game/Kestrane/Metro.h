#ifndef GAME_KESTRANE_METRO_H
#define GAME_KESTRANE_METRO_H

//! Stands in for the metro until the trams are built: records its calls, runs no tram.
class MetroManager
{
public:
	MetroManager();
	~MetroManager();
	MetroManager(const MetroManager&) = delete;
	MetroManager& operator=(const MetroManager&) = delete;

	//! The manager the level made, or null while there is none.
	static MetroManager* getInstance();

	void load();
	void destroy();
	void updatePrePhysics(int dtMs);
	void updatePostPhysics(int dtMs);
};

#endif
