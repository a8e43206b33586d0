// The modules the page's build makes and esbuild's aliases name.
declare module "page-programs";
declare module "page-catalog" {
  const catalog: Record<string, (values?: object) => string>;
  export default catalog;
}
declare module "page-files" {
  const files: string[];
  export default files;
}
// The builder's libraries, from the page's build tools (web/messages/package.json).
declare module "fflate" {
  export class Zip {
    constructor(ondata: (error: Error | null, chunk: Uint8Array, final: boolean) => void);
    add(file: ZipDeflate): void;
    end(): void;
  }
  export class ZipDeflate {
    constructor(name: string, options?: { level?: number });
    push(chunk: Uint8Array, final?: boolean): void;
  }
}
declare module "blueimp-md5" {
  export default function md5(text: string): string;
}
declare module "sources" {
  const files: Record<string, string>;
  export default files;
}

// What the page's own scripts in index.html leave on the window: the presses
// made before the page could answer, the HTML's own stepper, which answers
// some of them meanwhile, and English's words put back when a language's
// catalog fails to load; and the builder's bundle, once loaded.
interface Window {
  pressedEarly: Event[] | null;
  stepEarly?: ((event: Event) => boolean) | null;
  pageInEnglish?: () => void;
  demosBuilder?: { openBuilder: () => void };
}
