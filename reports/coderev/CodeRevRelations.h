#pragma once

// Asks the reading layer to keep the relation records that the Code Review diagrams and the
// report data read (the refers-to relations are read by neither); before any result file is
// read.
void relationsSetup();

// Forgets the per-kind relation indexes of the diagrams, so that relations stored after a
// diagram was drawn are seen by the next one.
void relationsIndexReset();
