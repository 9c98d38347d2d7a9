#ifndef GAME_MENUS_IMAPQUITOBSERVER_H
#define GAME_MENUS_IMAPQUITOBSERVER_H

//! The quit-to-main-menu sequence's steps that leave nothing to see until the sequence is over.
enum E_MAP_QUIT_STEP
{
	EMQS_SAVE,             //!< the game about to be saved
	EMQS_END_SIDE_MISSION, //!< the side mission under way about to end
	EMQS_CLOSE_MENUS,      //!< every menu about to close
	EMQS_COUNT
};

extern const char* const MapQuitStepNames[EMQS_COUNT];

//! Hears those steps as the quit runs them, each just before it runs, so that a listener sees the
//! world each step starts from (developer tools and checks of the sequence).
class IMapQuitObserver
{
public:
	virtual ~IMapQuitObserver() = default;
	virtual void stepStarts(E_MAP_QUIT_STEP step) = 0;
};

#endif
