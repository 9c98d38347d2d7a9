// A field's hit test: its box through the inverse of its local matrix, edges included, only
// while visible; a read-only field takes no mouse events.
#include "TextFieldTestSupport.h"
#include "vecta/matrix.h"

namespace vecta_test
{
namespace
{

using TextFieldHitTest = TextFieldFixture;

TEST_F(TextFieldHitTest, APointHitsTheBoxThroughTheLocalMatrix)
{
	auto f = field(2000); // box (0, 0) to (2000, 400) twips
	vecta::matrix m;
	m.m_[0][0] = m.m_[1][1] = 2.0f;
	m.m_[0][2] = 1000.0f;
	m.m_[1][2] = 500.0f;
	f->set_matrix_ptr(&m);
	struct Case
	{
		float x, y;
		bool hit;
	} cases[] = {
		{1000, 500, true},	 // the top-left corner, an edge
		{5000, 1300, true},	 // the bottom-right corner
		{3000, 900, true},	 // the middle
		{999, 900, false},	 // left of the box
		{5001, 900, false},	 // right of it once scaled
		{3000, 1301, false}, // below
		{2000, 400, false},	 // inside the unmoved box only
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(f->hit_test(c.x, c.y), c.hit) << c.x << ", " << c.y;
		EXPECT_EQ(f->get_topmost_mouse_entity(c.x, c.y) == f.get_ptr(), c.hit) << c.x << ", " << c.y;
	}
	f->set_visible(false);
	EXPECT_FALSE(f->hit_test(3000, 900));
	f->set_matrix_ptr(nullptr);
}

TEST_F(TextFieldHitTest, OnlyAnEditableFieldHandlesMouseEvents)
{
	auto f = field(2000);
	EXPECT_TRUE(f->can_handle_mouse_event());
	Defs.back()->m_readonly = true;
	EXPECT_FALSE(f->can_handle_mouse_event());
}

} // namespace
} // namespace vecta_test
