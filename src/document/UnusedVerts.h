#pragma once
#include "model/Model.h"
#include "model/RecomputeReport.h"

// Where the model's unused vertices become a question: Recompute only counts
// them, the document asks the user whether they go.

// Asks about the unused vertices the report counts: OK deletes them and
// recomputes (asking again should that find more), Cancel keeps them.
// Nothing is asked when the report counts none.
void AskAboutUnusedVerts(Model& model, RecomputeReport report);

// Recomputes the model's derived data and asks about its unused vertices.
void RecomputeAndAsk(Model& model);
