/*
 * Keeps one attribute map pointer per render pass in an array placed directly behind the object,
 * in a single allocation. The allocate functions size the block and construct into it, passIndex
 * turns a technique and pass into a flat entry index for set and get, and the final release
 * destroys the object by hand. The pass count is fixed at construction.
 */
#include "lumora/video/CMaterialVertexAttributeMap.h"

#include <new>

namespace lumora
{
namespace video
{

namespace
{
constexpr std::size_t headerSize()
{
	// Rounds the class size up to the pointer's alignment so the first entry is aligned: with
	// alignment 8, a size of 36 would give 43 / 8 * 8 = 40.
	return (sizeof(CMaterialVertexAttributeMap) + alignof(boost::intrusive_ptr<CVertexAttributeMap>) - 1) /
		   alignof(boost::intrusive_ptr<CVertexAttributeMap>) * alignof(boost::intrusive_ptr<CVertexAttributeMap>);
}
} // namespace

CMaterialVertexAttributeMap::CMaterialVertexAttributeMap(const boost::intrusive_ptr<CMaterialRenderer>& renderer)
	: Renderer(renderer), PassCount(renderer->getTotalPassCount())
{
	PassMaps = reinterpret_cast<boost::intrusive_ptr<CVertexAttributeMap>*>(reinterpret_cast<std::uint8_t*>(this) +
																			 headerSize());
	// The entries are raw memory until constructed here; assigning to one earlier would release a
	// garbage pointer.
	for (std::uint32_t i = 0; i < PassCount; ++i)
		new (&PassMaps[i]) boost::intrusive_ptr<CVertexAttributeMap>();
}

CMaterialVertexAttributeMap::~CMaterialVertexAttributeMap()
{
	// The entries are not members, so their references are dropped only by these explicit
	// destructor calls.
	for (std::uint32_t i = 0; i < PassCount; ++i)
		PassMaps[i].~intrusive_ptr();
}

boost::intrusive_ptr<CMaterialVertexAttributeMap> CMaterialVertexAttributeMap::allocate(
	const boost::intrusive_ptr<CMaterialRenderer>& renderer)
{
	if (!renderer)
		return nullptr;
	// The constructor reads the pass count again, so both readings must agree or the entries would
	// overrun the block.
	const std::size_t size =
		headerSize() + renderer->getTotalPassCount() * sizeof(boost::intrusive_ptr<CVertexAttributeMap>);
	void* block = ::operator new(size, std::nothrow);
	if (!block)
		return nullptr;
	return boost::intrusive_ptr<CMaterialVertexAttributeMap>(new (block) CMaterialVertexAttributeMap(renderer));
}

boost::intrusive_ptr<CMaterialVertexAttributeMap> CMaterialVertexAttributeMap::allocate(
	const boost::intrusive_ptr<CMaterialRenderer>& renderer, const boost::intrusive_ptr<const CVertexStreams>& streams)
{
	boost::intrusive_ptr<CMaterialVertexAttributeMap> map = allocate(renderer);
	if (!map)
		return nullptr;
	for (std::uint32_t i = 0; i < map->PassCount; ++i)
		map->PassMaps[i] = new CVertexAttributeMap(streams);
	return map;
}

int CMaterialVertexAttributeMap::passIndex(std::uint8_t technique, std::uint8_t pass) const
{
	// The technique is tested first, so getTechnique is not called with an index out of range.
	if (technique >= Renderer->getTechniqueCount() || pass >= Renderer->getTechnique(technique).passCount)
		return -1;
	// With a first pass index of 3, pass 1 lands in entry 4.
	return static_cast<int>(Renderer->getFirstPassIndex(technique) + pass);
}

void CMaterialVertexAttributeMap::set(std::uint8_t technique, std::uint8_t pass,
									  const boost::intrusive_ptr<CVertexAttributeMap>& map)
{
	const int index = passIndex(technique, pass);
	if (index >= 0)
		PassMaps[index] = map;
}

const boost::intrusive_ptr<CVertexAttributeMap>& CMaterialVertexAttributeMap::get(std::uint8_t technique,
																				   std::uint8_t pass) const
{
	// Static because get returns a reference, which must stay valid after the call.
	static const boost::intrusive_ptr<CVertexAttributeMap> none;
	const int index = passIndex(technique, pass);
	return index >= 0 ? PassMaps[index] : none;
}

void intrusive_ptr_add_ref(const CMaterialVertexAttributeMap* map) { ++map->RefCount; }

void intrusive_ptr_release(const CMaterialVertexAttributeMap* map)
{
	if (--map->RefCount != 0)
		return;
	CMaterialVertexAttributeMap* m = const_cast<CMaterialVertexAttributeMap*>(map);
	// Mirrors allocate: placement new over raw operator new needs a separate destructor call and
	// raw delete.
	m->~CMaterialVertexAttributeMap();
	::operator delete(static_cast<void*>(m));
}

} // namespace video
} // namespace lumora
