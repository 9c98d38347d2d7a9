/*
 * Follows a driver binding from its creation to its deletion with the mesh buffer that carries it.
 * A recording driver that fills the buffer's empty binding slot on a draw stands in for one with
 * state per buffer. Its counters then show how often the binding was released and deleted.
 */
#include <gtest/gtest.h>

#include "fixtures/RecordingDriver.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/video/CDriverBinding.h"

using namespace lumora;

namespace
{
// Kept outside the binding so that the numbers can still be read after the binding is deleted.
struct SCounts
{
	int Released = 0;
	int Deleted = 0;
};

class CountingBinding : public video::CDriverBinding
{
public:
	CountingBinding(video::IVideoDriver* driver, SCounts* counts) : CDriverBinding(driver), Counts(counts) {}
	~CountingBinding() override { ++Counts->Deleted; }
	void releaseDriverResources() override { ++Counts->Released; }

private:
	// Borrowed from the driver, and written to by the destructor, so the driver must outlive its
	// bindings.
	SCounts* Counts;
};

//! Makes a counting binding on the first draw of a buffer, as a driver that keeps state per buffer does.
class BindingDriver : public RecordingDriver
{
public:
	video::CDriverBinding* createBinding() override { return new CountingBinding(this, &Counts); }
	bool drawImpl(const boost::intrusive_ptr<const video::CVertexStreams>& streams, const video::CPrimitiveStream& primitives,
				  video::CDriverBinding** binding) override
	{
		// The slot may be absent, or already filled by an earlier draw. Creating a binding only
		// for an empty slot lets later draws reuse it, and overwriting a filled one would leak the
		// old binding.
		if (binding != nullptr && *binding == nullptr)
			*binding = createBinding();
		return RecordingDriver::drawImpl(streams, primitives, binding);
	}
	SCounts Counts;
};
} // namespace

TEST(MeshBufferBinding, ANewBindingHoldsNothingButItsDriver)
{
	RecordingDriver driver;
	video::CDriverBinding* binding = driver.createBinding();
	EXPECT_EQ(&driver, binding->getDriver());
	EXPECT_FALSE(binding->Buffer);
	EXPECT_EQ(0u, binding->FirstVertex + binding->EndVertex + binding->AttributeMask + binding->Stride + binding->SegmentIndex);
	EXPECT_EQ(nullptr, binding->BatchMesh);
	// Going, it empties the persistent buffer that others may still hold.
	boost::intrusive_ptr<video::IBuffer> buffer =
		driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 16, new unsigned char[16](), true);
	binding->Buffer = buffer;
	delete binding;
	EXPECT_EQ(nullptr, buffer->getData());
	EXPECT_EQ(0u, buffer->getSize());
}

TEST(MeshBufferBinding, TheBindingMadeOnTheFirstDrawIsReleasedThenDeletedWithItsBuffer)
{
	BindingDriver driver;
	// The temporary mesh dies at the end of this statement, which leaves this pointer to keep the
	// buffer alive.
	boost::intrusive_ptr<scene::CMeshBuffer> buffer = scene::createCubeMesh(1u, &driver, 1.0f)->getMeshBuffer(0);
	for (int frame = 0; frame < 2; ++frame)
		driver.draw(buffer->getVertexStreams(), buffer->getPrimitiveStream(), buffer->getDriverBindingSlot(), buffer);
	ASSERT_NE(nullptr, buffer->getDriverBinding());
	EXPECT_EQ(2u, driver.Draws.size());
	// Drawing alone must not release anything, and the second frame finds the binding made by the
	// first.
	EXPECT_EQ(0, driver.Counts.Released);
	// Letting go of the last reference destroys the buffer, which releases the binding once and
	// deletes it once. The driver's recorded draws do not keep the buffer alive.
	buffer.reset();
	EXPECT_EQ(1, driver.Counts.Released);
	EXPECT_EQ(1, driver.Counts.Deleted);
}
