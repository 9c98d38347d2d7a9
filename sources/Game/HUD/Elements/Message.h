#ifndef GAME_HUD_ELEMENTS_MESSAGE_H
#define GAME_HUD_ELEMENTS_MESSAGE_H

#include "Data/ASprite/SpriteAnimPlayer.h"
#include "Game/HUD/Elements/HudElement.h"

//! A short game text (an objective, a new objective, a completion notice) shown for a time inside
//! an animated box of the HUD sheet. The text itself is one of the menu manager's HUD text slots:
//! it goes on when the opening animation has finished and off as the closing one starts. A new
//! text while one is shown closes the old one first, then opens again. The element's visible flag
//! plays no part.
class Message : public HudElement
{
public:
	//! Opening and closing values that mean "no animation".
	static constexpr int kNoOpening = -2;
	static constexpr int kNoClosing = -3;
	//! The text id that stands for the message's own text buffer.
	static constexpr int kBufferText = -2;
	//! The buffer holds up to 31 bytes and the terminating zero.
	static constexpr int kTextBytes = 32;
	//! What show's slot takes to keep the slot the message has.
	static constexpr int kKeepSlot = -1;

	Message(ASprite* sheet, int textSlot, int openingAnimation, int closingAnimation);
	~Message() override = default;

	//! Shows the string id for durationMs (-1: until closed) in the text slot. While another text
	//! is shown that one closes first and this opens after it: the answer is then 1, else 0. An id
	//! of -1 opens nothing and the slot's text goes.
	int show(int textId, int durationMs, int textSlot = kKeepSlot);
	//! The element's show (one value) stays reachable beside the message's own.
	using HudElement::show;
	//! As show with a text of the game's own making in place of an id, in the message's slot. A
	//! text longer than the buffer is cut at a character boundary.
	int showText(const char* text, int durationMs);
	//! Closes with the closing animation, or at once; the text goes at the next update.
	void hide(bool immediately);
	//! The element's hide: closes with the closing animation.
	void hide() override { hide(false); }
	//! Shown with a time still to run, or an animation current.
	bool isActive() const;

	void update(double frameMs) override;
	//! The box, while an animation is current and a text set; no alpha is prepared.
	void draw() override;

	int getTextId() const { return textId; }
	//! The buffer's text ("" while none).
	const char* getText() const { return buffer; }
	int getTextSlot() const { return textSlot; }
	int getTimeLeft() const { return timeLeft; }
	int getCurrentAnimation() const { return currentAnimation; }
	int getOpeningAnimation() const { return openingAnimation; }
	int getClosingAnimation() const { return closingAnimation; }
	//! The text is on screen and its time runs.
	bool isShown() const { return shown; }
	const SpriteAnimPlayer& getBox() const { return box; }

protected:
	//! Makes the animation current from its first tick; a negative one draws nothing.
	void startAnimation(int animation);
	//! Takes the slot's text off screen.
	void removeText() const;
	//! Puts the message's text into its slot.
	void putText() const;
	//! Stores what to show next in a checked slot.
	void store(int id, int durationMs, int slot);

	SpriteAnimPlayer box;

private:
	int openingAnimation;
	int closingAnimation;
	int textSlot;
	int timeLeft = -1;
	int currentAnimation = -1;
	int textId = -1;
	char buffer[kTextBytes] = {};
	bool shown = false;
	bool untilClosed = false;
	bool reopen = false;
};

//! The message whose box fits its text: showFitted measures the text in its slot first and moves
//! the box to end a little past the text.
class FittedMessage : public Message
{
public:
	//! Room left right of the text, in design units.
	static constexpr int kMargin = 100;

	FittedMessage(ASprite* sheet, int textSlot, int openingAnimation, int closingAnimation)
		: Message(sheet, textSlot, openingAnimation, closingAnimation)
	{
	}

	//! show, with the box moved to x = text width + (left - right of the current animation's first
	//! frame) + 100, its y kept, and rewound. Answers as show.
	int showFitted(int textId, int durationMs, int textSlot);
};

#endif
