#pragma once

// Classifies one MDS assessment record into RUG-III groups.
//
// mdsRecord must hold at least 1214 readable bytes. cmiTable holds 59 values.
// group1 and group2 receive codes of up to three letters (4 bytes each),
// modelCode up to two characters (3 bytes), version "1.00" (5 bytes).
// Returns 0 when the record was classified, 1 when it was not; status tells
// why (0 classified or a bad character, 1 payer, 2 model, 3 reason flag,
// 4 assessment not admitted, 5 CMI table).
//
// The shared library grumlet exports this routine as "_RugCalc@64".
extern "C" int RugCalc(const char* mdsRecord, const char* payer, const char* model, int reasonFlag,
                       const double* cmiTable, char* group1, char* group2, int* index1, int* index2,
                       double* cmi1, double* cmi2, int* adlScore, int* cognitiveScore,
                       char* modelCode, char* version, int* status);
