#include <gtest/gtest.h>

#include <memory>

#include "hostui/HostActivityIndicator.h"
#include "hostui/HostButton.h"
#include "hostui/HostImageView.h"
#include "hostui/HostLabel.h"
#include "hostui/HostViewController.h"

namespace
{

using host::HostView;

TEST(HostView, AddingAViewMovesItToTheTopOfItsNewSuperview)
{
	auto root = std::make_shared<HostView>(host::SHostRect{0, 0, 320, 480});
	auto left = std::make_shared<HostView>();
	auto right = std::make_shared<HostView>();
	auto child = std::make_shared<HostView>();
	root->addSubview(left);
	root->addSubview(right);
	left->addSubview(child);
	right->addSubview(child);
	EXPECT_TRUE(left->subviews().empty());
	ASSERT_EQ(1u, right->subviews().size());
	EXPECT_EQ(right.get(), child->superview());
	root->addSubview(left);
	EXPECT_EQ(left, root->subviews().back()) << "adding again brings it to the top";
	EXPECT_EQ(2u, root->subviews().size());

	child->addSubview(root);
	EXPECT_EQ(nullptr, root->superview()) << "a view never goes below itself";
	EXPECT_TRUE(child->isDescendantOfView(root.get()));
	child->removeFromSuperview();
	child->removeFromSuperview();
	EXPECT_FALSE(child->isDescendantOfView(root.get()));
	EXPECT_TRUE(right->subviews().empty());
}

TEST(HostView, ADumpListsEveryViewWithItsFrameAndLook)
{
	auto root = std::make_shared<HostView>(host::SHostRect{0, 0, 320, 480});
	root->setBackgroundColor({0.43, 0.58, 0.65, 1});
	auto label = std::make_shared<host::HostLabel>(host::SHostRect{70, 7, 180, 30});
	label->text = "Title";
	label->textColor = {1, 1, 1, 1};
	label->bold = true;
	label->fontSize = 18;
	label->textAlignment = host::HostLabel::EA_CENTER;
	auto button = std::make_shared<host::HostButton>(host::SHostRect{0, 4, 72, 33});
	button->image = host::MakeHostImage("back.png");
	button->highlightedImage = host::MakeHostImage("back_on.png");
	button->enabled = false;
	button->hidden = true;
	auto icon = std::make_shared<host::HostImageView>(host::MakeHostImage("home.png", 30, 20));
	icon->setCenter({31, 13});
	root->addSubview(label);
	root->addSubview(button);
	button->addSubview(icon);
	EXPECT_EQ("View (0,0,320,480) bg=(0.43,0.58,0.65,1)\n"
			  "  Label (70,7,180,30) text=\"Title\" color=(1,1,1,1) bold 18 centred\n"
			  "  Button (0,4,72,33) image=back.png pressed=back_on.png disabled hidden\n"
			  "    ImageView (16,3,30,20) image=home.png\n",
			  root->dump());
}

TEST(HostView, AButtonTakesATapOnlyWhenItCanBeTouched)
{
	struct Case
	{
		const char* name;
		bool enabled;
		bool hidden;
		bool touchable;
		bool runs;
	};
	const Case cases[] = {
		{"plain", true, false, true, true},
		{"disabled", false, false, true, false},
		{"hidden", true, true, true, false},
		{"not touchable", true, false, false, false},
	};
	for (const Case& c : cases)
	{
		host::HostButton button;
		button.enabled = c.enabled;
		button.hidden = c.hidden;
		button.userInteractionEnabled = c.touchable;
		int runs = 0;
		host::HostButton* sender = nullptr;
		button.addTarget([&](host::HostButton* b) {
			++runs;
			sender = b;
		});
		EXPECT_EQ(c.runs, button.press()) << c.name;
		EXPECT_EQ(c.runs ? 1 : 0, runs) << c.name;
		button.sendActions();
		EXPECT_EQ(&button, sender) << c.name << ": sent actions always run, with the button as sender";
	}
}

TEST(HostView, ASpinnerShowsWhileItTurns)
{
	host::HostActivityIndicator spinner(host::HostActivityIndicator::ES_WHITE_LARGE);
	EXPECT_TRUE(spinner.hidden);
	spinner.startAnimating();
	EXPECT_TRUE(spinner.isAnimating());
	EXPECT_FALSE(spinner.hidden);
	spinner.stopAnimating();
	EXPECT_TRUE(spinner.hidden);
}

TEST(HostView, AControllerMakesItsViewOnFirstUse)
{
	host::HostViewController controller;
	EXPECT_FALSE(controller.isViewLoaded());
	const auto& view = controller.view();
	EXPECT_EQ(320, view->frame().width);
	EXPECT_EQ(480, view->frame().height);
	EXPECT_EQ(view, controller.view());
}

TEST(HostView, ATransitionWithTheSameKeyReplacesTheEarlierOne)
{
	HostView view;
	view.addAnimation({"push", "fromRight", 0.3, "linear"}, "SwitchToView1");
	view.addAnimation({"push", "fromLeft", 0.3, "easeInEaseOut"}, "SwitchToView1");
	view.addAnimation({"moveIn", "fromTop", 0.3, "easeInEaseOut"}, "sendmail");
	ASSERT_EQ(2u, view.animations().size());
	EXPECT_EQ("fromLeft", view.animations()[0].transition.subtype);
	EXPECT_EQ("sendmail", view.animations()[1].key);
}

} // namespace
