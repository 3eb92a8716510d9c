// Ends at once: the time it takes is the dynamic loader's, for the libraries
// it was linked with.
int main() { return 0; }
