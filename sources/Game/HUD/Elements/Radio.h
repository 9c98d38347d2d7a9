#ifndef GAME_HUD_ELEMENTS_RADIO_H
#define GAME_HUD_ELEMENTS_RADIO_H

#include <cstdint>

#include "Data/ASprite/SpriteAnimPlayer.h"
#include "Game/HUD/Elements/SwipeArea.h"

//! The radio read-out of the vehicle the player drives: the station's symbol (or the music symbol
//! while the device's own music plays), a swipe right for the next station, left for the previous
//! one. Disabled (bit 0 of its flags) while the radio toggle is off, when it shows its off frame.
class Radio : public SwipeArea
{
public:
	//! The HUD builds it on frame 152 with stations from animation 26, the stored ids 32 and 37,
	//! off frame 154 and the music symbol 31.
	Radio(ASprite* sheet, int frame, int firstStationAnimation, int storedA, int storedB, int offFrame,
		  int userMusicAnimation);

	//! Shows the widget with the symbol of what plays now.
	void show(int value = 0) override;
	//! While visible and enabled: a right swipe selects the next station, a left one the previous.
	void press(int touch) override;
	void draw() override;

	void setDisabledFlags(std::uint32_t value) { disabled = value; }
	std::uint32_t getDisabledFlags() const { return disabled; }
	bool isDisabled() const { return (disabled & 1u) != 0; }
	//! The animation the symbol plays.
	int getSymbolAnimation() const { return symbol.getAnim(); }
	int getOffFrame() const { return offFrame; }
	//! The two animation ids kept for the station read-out that nothing reads.
	int getStoredA() const { return storedA; }
	int getStoredB() const { return storedB; }

private:
	//! The music symbol in user-music mode, else the current station's; a station without a
	//! symbol keeps the last one.
	void selectSymbol();

	SpriteAnimPlayer symbol;
	int firstStation = 26;
	int storedA = 32;
	int storedB = 37;
	int offFrame = 154;
	int userMusic = 31;
	std::uint32_t disabled = 0;
};

#endif
