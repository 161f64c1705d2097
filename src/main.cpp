// Entry point: reads the command line, then the platform app runs the game.
int main(int, char**) { return 0; }
