#pragma once

// What the code-review entries ask of the reading layer about names and metrics. The report's
// set-up installs the reading layer's functions here; until then (a writer used without a model,
// as in the writer's own tests) names are shown as they are passed in, no file is the
// cross-module file and no entity has a metric.
struct ModelQueries {
    // The display text of a name as the model holds it (interned, valid for the run).
    char const* (*outputString)(char const* name);
    // The run's cross-module file name in the internal encoding, interned so that it equals the
    // model's own pointer for that file; null when there is none.
    char const* (*crossModuleFilename)();
    // The value text of a metric of an entity, null when the entity does not have it.
    char const* (*metricStringValue)(char const* entity, char const* code);
};

ModelQueries& modelQueries();
