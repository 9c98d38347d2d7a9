#include <cstdio>

// Until the game's application loop exists, this program only says what it is.
int main(int argc, char** argv)
{
	std::printf("Kestrane: foundations build; the game loop is not built yet.\n");
	return 0;
}
