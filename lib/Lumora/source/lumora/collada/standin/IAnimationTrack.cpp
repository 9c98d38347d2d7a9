/*
 * Hands out one shared placeholder track per class name, so asking twice with the same name gives
 * the same pointer. The tracks carry nothing but that name. Their value methods have empty bodies
 * and leave the output buffers as they were, so a caller must not read a result from them.
 */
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
	// The pointer stays valid as long as the track, which getTrackInstance never frees.
	const char* getClassName() const override { return Name.c_str(); }
	// Zero bytes per value fits the value methods below, which write none.
	std::int32_t getValueSize() const override { return 0; }
	void getNeutralValue(void*) const override {}
	void getBlendedValue(const void*, const float*, std::int32_t, void*) const override {}
	void getAddedValue(const void*, const float*, std::int32_t, void*) const override {}
	void getKeyBlendedValue(const SAnimationAccessor&, std::int32_t, std::int32_t, float, void*) const override {}
	void getKeyBlendedDeltaValue(const SAnimationAccessor&, std::int32_t, std::int32_t, std::int32_t, float,
								 void*) const override
	{
	}
	void getKeyValue(const SAnimationAccessor&, std::int32_t, void*) const override {}
	void getKeyDeltaValue(const SAnimationAccessor&, std::int32_t, std::int32_t, void*) const override {}
	void applyGivenValue(const void*, void*, const CApplicatorInfo*) const override {}
	void getTargetValue(const void*, void*) const override {}
	// Reads nothing: every channel is refused before a key is touched.
	SKeyLayout getKeyLayout() const override { return SKeyLayout{0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, false}; }

private:
	std::string Name;
};
} // namespace

IAnimationTrack* getTrackInstance(const char* className)
{
	// Never freed: the records of every container may point at them until exit.
	static auto* tracks = new std::map<std::string, CNamedTrack*>();
	// A std::string can't be built from a null pointer, so null is turned into the empty name and
	// shares that name's track.
	const std::string name = className != nullptr ? className : "";
	auto found = tracks->find(name);
	if (found == tracks->end())
		found = tracks->emplace(name, new CNamedTrack(name)).first;
	return found->second;
}

} // namespace animation_track
} // namespace collada
} // namespace lumora
