#ifndef GAME_MENUS_MAP_H
#define GAME_MENUS_MAP_H

//! Stands in for the full-screen map until it is built: remembers which picture it shows.
class Map
{
public:
	static constexpr int kCityMap = 0;
	static constexpr int kPrisonMap = 1;

	//! The city or the prison picture (recorded).
	static void setMapImage(int image);
	static int getMapImage() { return mapImage; }
	//! Draws the map picture under the pause menu (nothing yet).
	static void draw();

private:
	static int mapImage;
};

#endif
