/* What every export of a fixture framework names: the check reads the tables, never the code. */
void stub(void) {}
