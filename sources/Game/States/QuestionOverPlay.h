#ifndef GAME_STATES_QUESTIONOVERPLAY_H
#define GAME_STATES_QUESTIONOVERPLAY_H

// The game-flow states that ask a yes/no question over play take play away the same way and give
// it back the same way.
namespace question_over_play
{

//! Ends the touches, pauses the scripts, hides the HUD and its texts; answers the menu depth
//! before the question is pushed.
int leavePlay();
//! Shows the HUD texts and the current layout again and resumes the scripts.
void returnToPlay();

} // namespace question_over_play

#endif
