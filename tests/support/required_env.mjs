// What CTest hands a suite through its environment: the programs and helpers the build made.

export function requiredEnv(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set; run this suite through ctest`);
  return value;
}
