#ifndef GAME_MENUS_DIALOGQUESTION_H
#define GAME_MENUS_DIALOGQUESTION_H

class MenuState;

//! The asker's side of a yes/no dialog: it sets the question, raises its pending flag and pushes
//! the dialog; its answer is taken once, on the asker's first update after the dialog popped.
//! An answer looked at without the flag raised is what some other question left, so it is dropped.
class DialogQuestion
{
public:
	explicit DialogQuestion(const char* dialogName = "Confirm") : dialog(dialogName) {}

	//! The question (string id) and, for a price dialog, the amount (below 0: none), then the push
	//! (not silent). False, with a log line and nothing pushed, when the menus have no such dialog.
	bool ask(int textId, int amount = -1);
	//! True once per question: the dialog has left the stack; the flag is cleared and yesOut holds
	//! the answer. False while nothing is asked or the dialog is still open (yesOut untouched).
	bool takeAnswer(bool& yesOut);
	bool isPending() const { return pending; }
	//! Forgets the question without reading it.
	void cancel() { pending = false; }
	const char* getDialogName() const { return dialog; }

private:
	MenuState* findDialog() const;

	const char* dialog;
	bool pending = false;
};

#endif
