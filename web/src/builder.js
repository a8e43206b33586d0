// The page's course package builder, a bundle of its own, loaded when the
// address names #package: its own copy of the programs of the list
// (page-programs, made by the build), and the builder, with the zip library.
// What it exports, which the bundle names `demosBuilder`, opens it.

import "page-programs";

export { openBuilder } from "./course/package-builder.js";
