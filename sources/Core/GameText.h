#ifndef CORE_GAMETEXT_H
#define CORE_GAMETEXT_H

//! The text of an id in the running application's language; without an application or its texts
//! (tools, tests) the text reads as "#id". Valid until the next call without texts.
const char* gameText(int id);

#endif
