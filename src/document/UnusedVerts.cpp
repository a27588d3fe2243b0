/*
 * Alternates the question with a fresh recompute until a report counts zero; any answer other than
 * Ok keeps the vertices and ends the loop.
 */
#include "document/UnusedVerts.h"

#include <string>

#include "base/MessageId.h"
#include "base/Outcome.h"
#include "platform/ShowOutcome.h"

void AskAboutUnusedVerts(Model& model, RecomputeReport report) {
    while (report.unused > 0) {
        const Outcome question = Outcome::Told(MessageId::UnusedVertsFound, {std::to_string(report.unused)});
        if (ShowOutcome(question) != MessageAnswer::Ok) {
            model.KeepUnusedVerts();
            return;
        }
        model.Purge();
        // The loop tests this new count, not the old one.
        report = model.Recompute();
    }
}

void RecomputeAndAsk(Model& model) { AskAboutUnusedVerts(model, model.Recompute()); }
