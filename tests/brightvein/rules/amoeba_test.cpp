// amoeba_test.cpp -- the amoeba.
