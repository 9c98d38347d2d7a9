#ifndef MOVIE_MOVIEINTERFACE_H
#define MOVIE_MOVIEINTERFACE_H

class MoviePlayer;

// The flat movie calls of the game code, over the one shared MoviePlayer. Main thread only.

//! Releases the current movie, marks a movie requested and starts a new one; answers it, or null
//! when no platform player could be made.
MoviePlayer* PlayMovieFile(const char* path, bool hideControls);
//! A shared movie exists and plays.
bool IsMoviePlaying();
bool IsMoviePlayingWithHiddenControls();
//! Pauses a playing shared movie and remembers that the game did it.
void PauseMovie();
//! Plays the shared movie (when there is one) and forgets a pause by the game.
void ResumeMovie();
bool IsMoviePreloaded();
bool IsMovieRequested();
//! Nothing more will come from the requested movie before start-up may go on: it reported its
//! content preloaded, or it ended or failed before doing so (a missing or unplayable file), or no
//! player could be made for it. False while no movie was requested.
bool IsMovieSettled();
//! Forgets that the last movie could make no player (with ResetMovieState, for a fresh start).
void ForgetMovieFailure();

#endif
