#ifndef KESTRANE_TOOLS_SAMPLEPACK_MENUMOVIECONTRACT_H
#define KESTRANE_TOOLS_SAMPLEPACK_MENUMOVIECONTRACT_H

#include <cstdint>
#include <vector>

#include "fixtures/MenuMovieWriter.h"

namespace menu_layout
{

//! The menu movie: every clip, field, label, function and marker the menu manager, its states
//! and widgets look up, at the places and in the colours of MenuMovieLayout.h. Top clips can be
//! taken out or changed before building it.
menu_movie::SMenuMovie contractMovie();
//! contractMovie() built: the bytes of "newmenu.fua".
std::vector<std::uint8_t> contractMovieBytes();

} // namespace menu_layout

#endif
