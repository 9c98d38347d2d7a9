#ifndef VECTA_ABC_DEF_H
#define VECTA_ABC_DEF_H

//! Stands in for the ActionScript 3 byte-code block until its reader exists: a definition keeps
//! the block of its last DoABC tag by reference.

#include "vecta/ref_counted.h"

namespace vecta
{

class abc_def : public ref_counted
{
};

} // namespace vecta

#endif
