/* The classifier's exported name, decorated as its callers look it up. */
"_RugCalc@64" = RugCalc;
