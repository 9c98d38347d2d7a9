// Writes the seeds of fuzz_promotion_answer and fuzz_promotion_bundle.
// Usage: promotion_seeds FOLDER
#include "PromotionSeeds.h"

int main(int argc, char** argv) { return writeSeedFiles(argc, argv, "promotion_seeds", promotionSeeds()); }
