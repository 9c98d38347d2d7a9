#include "lumora/collada/IAnimationTrack.h"

#include <map>
#include <string>

namespace lumora
{
namespace collada
{
namespace animation_track
{
namespace
{
class CNamedTrack : public IAnimationTrack
{
public:
	explicit CNamedTrack(std::string name) : Name(std::move(name)) {}
	const char* getClassName() const override { return Name.c_str(); }

private:
	std::string Name;
};
} // namespace

IAnimationTrack* getTrackInstance(const char* className)
{
	// Never freed: the records of every container may point at them until exit.
	static auto* tracks = new std::map<std::string, CNamedTrack*>();
	const std::string name = className != nullptr ? className : "";
	auto found = tracks->find(name);
	if (found == tracks->end())
		found = tracks->emplace(name, new CNamedTrack(name)).first;
	return found->second;
}

} // namespace animation_track
} // namespace collada
} // namespace lumora
