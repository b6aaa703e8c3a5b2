/*
 * Builds shapes from the command-line words, then prints the largest argument position that made a
 * shape plus width times height from a fixed config text.
 */
#include "cutil.h"
#include "registry.h"
#include "stack.h"

#include <stdio.h>

static int run(int argc, char** argv)
{
    Stack<int> numbers;
    Registry<int, geo::Shape*> shapes;
    int total = 0;
    // Each argument's position becomes its shape's id; an unknown word counts an error. E.g.
    // "circle foo rect" pushes ids 1 and 3, so run returns 3.
    for (int i = 1; i < argc; ++i) {
        geo::Shape* shape = makeShape(argv[i], i);
        if (shape == 0) {
            ++util_errors;
            continue;
        }
        shapes.add(i, shape);
        numbers.push(shape->id());
    }
    while (!numbers.empty())
        total = maxOf(total, numbers.pop());
    return total;
}

int main(int argc, char** argv)
{
    int width = 0, height = 0;
    // This literal always parses into 3 and 4, so main adds 12 to run's result, e.g. printing 15.
    if (config_parse("width=3 height=4", &width, &height) != 0)
        return 1;
    printf("%d\n", run(argc, argv) + width * height);
    return 0;
}
