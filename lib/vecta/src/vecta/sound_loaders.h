#ifndef VECTA_SOUND_LOADERS_H
#define VECTA_SOUND_LOADERS_H

//! The loaders of the sound tags. Their data goes to the sound handler when one is installed;
//! without one every sound tag is read and dropped, quietly.

namespace vecta
{

class movie_definition_sub;
class stream;

//! DefineSound (14): the samples (ADPCM decoded here to 16-bit samples) become a handle of the
//! handler and a sound_sample under the id. An ADPCM sound whose data ends early is made of the
//! samples it holds, with a log line.
void define_sound_loader(stream* in, int tagType, movie_definition_sub* m);
//! StartSound (15): a start_sound_tag for a defined sound; an unknown id is logged while a
//! handler is installed.
void start_sound_loader(stream* in, int tagType, movie_definition_sub* m);
//! SoundStreamHead and SoundStreamHead2 (18, 45): the timeline's stream handle.
void sound_stream_head_loader(stream* in, int tagType, movie_definition_sub* m);
//! SoundStreamBlock (19): a block of the timeline's stream.
void sound_stream_block_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
