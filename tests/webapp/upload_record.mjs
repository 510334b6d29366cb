// What the server keeps of one form upload: the text fields and, for each file, its name, type,
// byte size and pixel size.
import {imageDimensions} from './image_dimensions.mjs';

export function uploadRecord({fields, files}, origin) {
  return {
    received: new Date().toISOString(),
    origin,
    fields: fields.map(({name, value}) => ({name, value})),
    // A file input left empty still sends a part, with no name and no content.
    files: files.filter(({filename, data}) => filename !== '' || data.length > 0).map((file) => {
      const dimensions = imageDimensions(file.data);
      return {
        field: file.field,
        name: file.filename,
        type: file.type,
        bytes: file.data.length,
        width: dimensions?.width ?? null,
        height: dimensions?.height ?? null,
      };
    }),
  };
}
