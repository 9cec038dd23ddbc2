// A shared library that takes MPFR's file name but has none of its functions.
extern "C" int kestrin1NotMpfr()
{
    return 0;
}
