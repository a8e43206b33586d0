// The modules the page's build makes and esbuild's aliases name.
declare module "page-programs";
declare module "page-catalog" {
  const catalog: Record<string, (values?: object) => string>;
  export default catalog;
}
declare module "sources" {
  const files: Record<string, string>;
  export default files;
}

// What the page's own scripts in index.html leave on the window: the presses
// made before the page could answer, and English's words put back when a
// language's catalog fails to load.
interface Window {
  pressedEarly: Event[] | null;
  pageInEnglish?: () => void;
}
