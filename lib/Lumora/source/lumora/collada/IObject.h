#ifndef LUMORA_COLLADA_IOBJECT_H
#define LUMORA_COLLADA_IOBJECT_H

#include "lumora/collada/CColladaDatabase.h"

namespace lumora
{
namespace collada
{

//! The small base of the objects built from a container's records: an id (a record's, inside the
//! container, or the shared empty id) and a copy of the database handle, which keeps the
//! container loaded while the object lives.
class IObject
{
public:
	IObject(const CColladaDatabase& database, const char* id) : Id(id != nullptr ? id : ""), Database(database) {}
	virtual ~IObject() = default;

	const char* getId() const { return Id; }
	const CColladaDatabase& getDatabase() const { return Database; }

protected:
	const char* Id;
	CColladaDatabase Database;
};

} // namespace collada
} // namespace lumora

#endif
