// The program a library is linked into whole, with only the libraries it stands on, so that a
// symbol it takes from a folder above fails the link. It is built, never run.
int main() { return 0; }
