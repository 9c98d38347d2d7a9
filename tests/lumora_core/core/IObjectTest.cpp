/*
 * Checks reference counting: the drop that brings the count to zero runs onDelete() and then the
 * destructor, whether it comes from a direct call or from an intrusive pointer. The probes append
 * to one shared string, so each test clears it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumora/core/IObject.h"

namespace
{

std::string Events;

class CProbe : public lumora::IObject
{
public:
	// Sets the count directly, so a test can start with one reference held or with none.
	explicit CProbe(int startingCount) { ReferenceCounter = startingCount; }
	~CProbe() override { Events += "destroyed;"; }

protected:
	void onDelete() override { Events += "onDelete;"; }
};

// Kin of the scene manager: the counted base is reached virtually, so there is one count.
class CLeft : public virtual lumora::IReferenceCounted {};
class CRight : public virtual lumora::IReferenceCounted {};
class CBoth : public CLeft, public CRight
{
public:
	~CBoth() override { Events += "both destroyed;"; }
};

} // namespace

TEST(IObject, TheLastDropRunsOnDeleteThenDeletes)
{
	Events.clear();
	CProbe* probe = new CProbe(1);
	probe->grab();
	EXPECT_EQ(probe->getReferenceCount(), 2);
	EXPECT_FALSE(probe->drop());
	EXPECT_TRUE(Events.empty());
	EXPECT_TRUE(probe->drop());
	EXPECT_EQ(Events, "onDelete;destroyed;");
}

TEST(IObject, AnIntrusivePointerTakesTheFirstReferenceOfACountZeroObject)
{
	Events.clear();
	{
		boost::intrusive_ptr<CProbe> first(new CProbe(0));
		EXPECT_EQ(first->getReferenceCount(), 1);
		// A pointer to const counts as well, so grabbing has to work on a const object.
		boost::intrusive_ptr<const CProbe> second = first;
		EXPECT_EQ(first->getReferenceCount(), 2);
	}
	EXPECT_EQ(Events, "onDelete;destroyed;");
}

TEST(IObject, VirtualBasesShareOneCount)
{
	Events.clear();
	CBoth* both = new CBoth;
	CLeft* left = both;
	CRight* right = both;
	// The object starts with one reference, so this makes 2, seen through the other base; the two
	// drops below end it.
	left->grab();
	EXPECT_EQ(right->getReferenceCount(), 2);
	right->drop();
	static_cast<lumora::IReferenceCounted*>(left)->drop();
	EXPECT_EQ(Events, "both destroyed;");
}
